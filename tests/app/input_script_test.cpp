#include "app/input_script.h"

#include <gtest/gtest.h>

namespace borvak {
namespace {

// A number that would not fit where it goes (a finger id, a pixel, a time) is refused when the file is read,
// with the line it is on, instead of being converted out of range later.
TEST(InputScriptNumbers, OutOfRangeNumbersAreErrorsNamingTheLine) {
  struct Case {
    const char* line;
    const char* error;  // empty: accepted
  };
  const Case cases[] = {
      {"1 touch 1000 began 540 960", ""},
      {"1000000000 tap 0 0", ""},
      {"1 touch 1e300 began 10 10", "in.txt:2: expected 'TIME touch FINGER PHASE X Y': FINGER is a whole number from 0 to 1000"},
      {"1 touch 1001 began 10 10", "FINGER is a whole number from 0 to 1000, got '1001'"},
      {"1 touch -1 began 10 10", "FINGER is a whole number"},
      {"1 touch 2.5 began 10 10", "FINGER is a whole number"},
      {"1 touch 1 began 1e300 10", "in.txt:2: (1e+300, 10) is outside the 540 x 960 screen"},
      {"1 tap 10 -1e7", "in.txt:2: (10, -1e+07) is outside the 540 x 960 screen"},
      {"1 tap nan 10", "expected 'TIME tap X Y'"},
      {"1e300 tap 10 10", "in.txt:2: a line starts with a time in seconds (0 to 1000000000), got '1e300'"},
      {"inf swipe left", "a line starts with a time in seconds"},
  };
  for (const Case& c : cases) {
    InputScript s;
    std::string error;
    const bool ok = s.Parse(std::string("# first\n") + c.line + "\n", "in.txt", error);
    EXPECT_EQ(ok, *c.error == '\0') << c.line << ": " << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
  }
}

}  // namespace
}  // namespace borvak
