/*
 * Rounds the absolute value to text, then adds sign and commas by hand.
 */
#include "core/number_format.h"

#include <cmath>
#include <cstdio>

namespace borvak {

std::string FormatNumber(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::abs(value));
  std::string digits = buf;
  const std::size_t dot = digits.find('.');
  const std::string whole = digits.substr(0, dot);
  std::string out;
  // Tests the rounded digits, so -0.004 at two decimals gives "0.00" without a minus.
  if (value < 0 && std::stod(digits) != 0) out += '-';
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // "1234567" gets commas before indexes 1 and 4.
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  if (dot != std::string::npos) out += digits.substr(dot);
  return out;
}

}  // namespace borvak
