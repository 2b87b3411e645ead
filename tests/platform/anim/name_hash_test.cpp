#include "platform/anim/name_hash.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace borvak {
namespace {

// Hashes may be stored in data, so they must match the published FNV-1a values, not just be consistent.
TEST(NameHash, MatchesFnv1aReferenceValues) {
  struct Case {
    const char* text;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"", 0x811c9dc5u},
      {"a", 0xe40c292cu},
      {"foobar", 0xbf9cf968u},
  };
  for (const auto& c : cases) EXPECT_EQ(NameHash(c.text), static_cast<int>(c.expected)) << c.text;
}

TEST(NameHash, UsableAtCompileTimeAndCaseSensitive) {
  constexpr int PLAY = NameHash("play");
  static_assert(PLAY == NameHash("play"));
  EXPECT_NE(NameHash("play"), NameHash("Play"));
  EXPECT_NE(NameHash("aceDodgeLeft"), NameHash("aceDodgeRight"));
}

}  // namespace
}  // namespace borvak
