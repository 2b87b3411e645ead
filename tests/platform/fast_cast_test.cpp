#include "platform/fast_cast.h"

#include <gtest/gtest.h>

namespace borvak::testing {
namespace {

struct Base {
  virtual ~Base() = default;
  int base = 1;
};
struct Face {
  virtual ~Face() = default;
  int face = 2;
};
struct Plain : Base {};
// Base second, so a Base* and the object it belongs to do not share an address.
struct Mixed : Face, Base {};
struct MixedMore : Mixed {};

// Every answer twice: the second comes from the table and must match what dynamic_cast says.
TEST(FastCast, AgreesWithDynamicCastOnEveryAsking) {
  Plain plain;
  Mixed mixed;
  MixedMore more;
  const Base* samples[] = {&plain, &mixed, &more};
  for (int round = 0; round < 2; ++round)
    for (const Base* b : samples) {
      SCOPED_TRACE(typeid(*b).name());
      EXPECT_EQ(FastCast<const Face>(b), dynamic_cast<const Face*>(b));
      EXPECT_EQ(FastCast<const Mixed>(b), dynamic_cast<const Mixed*>(b));
      EXPECT_EQ(FastCast<const Plain>(b), dynamic_cast<const Plain*>(b));
    }
  // Reached through the other base, the same object and target need another offset.
  const Face* viaFace = &mixed;
  EXPECT_EQ(FastCast<const Mixed>(viaFace), &mixed);
  EXPECT_EQ(FastCast<const Mixed>(viaFace), &mixed);
  Base* mutableBase = &more;
  Face* face = FastCast<Face>(mutableBase);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->face, 2);
  EXPECT_EQ(FastCast<Face>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace borvak::testing
