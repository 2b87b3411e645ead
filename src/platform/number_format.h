#pragma once
// Numbers as the player reads them, in the game's one number format: groups of three digits split by ',' and
// '.' before the decimals (what "{0:n0}", "{0:n2}", "{0:P}" and "{0:0,0}" give in an English format).
// Halves round away from zero.
#include <string>

namespace borvak {

class NumberFormat {
 public:
  // "{0:nD}": D decimals, the whole part grouped.
  static std::string Grouped(double value, int decimals);
  // "{0:P}": the fraction as a percentage with two decimals, then '%' (0.5 reads "50.00%").
  static std::string Percent(double fraction);
  // "{0:0,0}": a whole number grouped, with at least two digits (7 reads "07", 9000 "9,000").
  static std::string AtLeastTwoDigits(long long value);
};

}  // namespace borvak
