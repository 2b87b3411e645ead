/*
 * Turns numbers into grouped text. A value is scaled to a count of its smallest decimal unit,
 * rounded once and split by integer division, so a carry out of the decimals reaches the whole
 * part. Percentages take the same path, and plain integers share its digit grouping.
 */
#include "platform/number_format.h"

#include <cmath>
#include <cstdio>

namespace borvak {

namespace {
// The digits of a whole magnitude with a ',' between groups of three, padded with zeros to `minDigits`.
void AppendGroupedWhole(std::string& out, unsigned long long magnitude, int minDigits) {
  char digits[32];
  int n = 0;
  do {
    // Digits are stored lowest first and written out in reverse; the do-while gives zero its one
    // digit.
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  while (n < minDigits) digits[n++] = '0';
  for (int i = n - 1; i >= 0; --i) {
    out += digits[i];
    // `i` digits are still to come, so 1234567 gets its commas at i = 6 and i = 3.
    if (i > 0 && i % 3 == 0) out += ',';
  }
}

constexpr double LARGEST_EXACT = 9.0e15;  // below 2^53: every whole number is exact
}  // namespace

std::string NumberFormat::Grouped(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-∞" : "∞");
  decimals = decimals < 0 ? 0 : decimals > 9 ? 9 : decimals;
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // 1.999 with two decimals becomes 199.9, then 200, and reads "2.00".
  const double scaled = std::round(std::abs(value) * scale);  // halves away from zero
  std::string out;
  if (scaled >= LARGEST_EXACT) {
    // Too large for exact digits; the plain form is still grouped.
    char buf[400];
    // The largest double has 309 digits, which the buffer holds.
    std::snprintf(buf, sizeof buf, "%.0f", std::abs(value));
    const std::string whole = buf;
    if (value < 0) out += '-';
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
      out += whole[i];
    }
    if (decimals > 0) out += '.' + std::string(static_cast<std::size_t>(decimals), '0');
    return out;
  }
  const auto units = static_cast<unsigned long long>(scaled);
  const auto pow10 = static_cast<unsigned long long>(scale);
  // A value that rounds to zero loses its sign: -0.001 with two decimals reads "0.00".
  if (value < 0 && units != 0) out += '-';
  AppendGroupedWhole(out, units / pow10, 1);
  if (decimals > 0) {
    std::string frac = std::to_string(units % pow10);
    out += '.';
    // Restores the leading zeros that to_string drops: 507 units at scale 100 leave "7", padded to
    // "07".
    out.append(static_cast<std::size_t>(decimals) - frac.size(), '0');
    out += frac;
  }
  return out;
}

std::string NumberFormat::Percent(double fraction) { return Grouped(fraction * 100.0, 2) + "%"; }

std::string NumberFormat::AtLeastTwoDigits(long long value) {
  std::string out;
  if (value < 0) out += '-';
  // Negating as unsigned also works for the smallest long long, whose magnitude does not fit the
  // signed type.
  const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  AppendGroupedWhole(out, magnitude, 2);
  return out;
}

}  // namespace borvak
