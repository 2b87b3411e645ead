/*
 * Checks how numbers are turned into text for display: thousands grouping, rounding, percentages
 * and padding to two digits.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>

namespace borvak {
namespace {

TEST(NumberFormat, GroupsWholePartsRoundsHalvesAwayFromZeroAndPads) {
  // 2.5 and 0.125 are exact in binary, so they are true halves: rounding to even would give 2 and
  // 0.12 instead of 3 and 0.13. A value that rounds to zero, such as -0.4, loses its minus sign.
  const struct {
    double value;
    int decimals;
    const char* text;
  } grouped[] = {{0, 0, "0"},          {999, 0, "999"},           {1000, 0, "1,000"},       {-1234567, 0, "-1,234,567"},
                 {2.5, 0, "3"},        {-2.5, 0, "-3"},           {-0.4, 0, "0"},           {1234.5, 2, "1,234.50"},
                 {0.125, 2, "0.13"},   {2147483647, 0, "2,147,483,647"}, {1e20, 0, "100,000,000,000,000,000,000"}};
  for (const auto& c : grouped) EXPECT_EQ(NumberFormat::Grouped(c.value, c.decimals), c.text) << c.value;
  EXPECT_EQ(NumberFormat::Percent(1), "100.00%");
  EXPECT_EQ(NumberFormat::Percent(6.0 / 18), "33.33%");
  EXPECT_EQ(NumberFormat::Percent(0), "0.00%");
  // Padding counts digits and not the sign, so -5 becomes -05, and longer values are grouped.
  const struct {
    long long value;
    const char* text;
  } twoDigits[] = {{0, "00"}, {7, "07"}, {20, "20"}, {9000, "9,000"}, {-5, "-05"}, {1234567, "1,234,567"}};
  for (const auto& c : twoDigits) EXPECT_EQ(NumberFormat::AtLeastTwoDigits(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace borvak
