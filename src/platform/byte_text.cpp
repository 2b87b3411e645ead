/*
 * Turns arbitrary bytes into printable text in one pass: printable ASCII is copied, a well-formed
 * multi-byte sequence is copied whole, and what remains is escaped byte by byte.
 */
#include "platform/byte_text.h"

#include <cstdint>

namespace borvak {

namespace {

// Length of the well-formed UTF-8 sequence at `at`, or 0 (overlong forms, surrogates and code points
// above U+10FFFF are not well-formed).
std::size_t SequenceLength(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t b0 = byte(at);
  std::size_t n = 0;
  // Only the second byte's range depends on the first: after 0xe0 it starts at 0xa0, as lower
  // values would be overlong, and after 0xed it ends at 0x9f, just before the surrogates.
  uint8_t lo = 0x80, hi = 0xbf;  // range of the second byte
  if (b0 >= 0xc2 && b0 <= 0xdf) {
    n = 2;
  } else if (b0 >= 0xe0 && b0 <= 0xef) {
    n = 3;
    if (b0 == 0xe0) lo = 0xa0;
    if (b0 == 0xed) hi = 0x9f;
  } else if (b0 >= 0xf0 && b0 <= 0xf4) {
    n = 4;
    if (b0 == 0xf0) lo = 0x90;
    if (b0 == 0xf4) hi = 0x8f;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed.
  if (at + n > s.size()) return 0;
  if (byte(at + 1) < lo || byte(at + 1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
  return n;
}

}  // namespace

std::string EscapeBytes(std::string_view bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    if (b >= 0x20 && b < 0x7f) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    if (const std::size_t n = b >= 0x80 ? SequenceLength(bytes, i) : 0) {
      out.append(bytes.substr(i, n));
      i += n;
      continue;
    }
    // Only one byte is used up, so the next is judged afresh: 0xe2 0x41 gives "\xe2A".
    out += "\\x";
    out += DIGITS[b >> 4];
    out += DIGITS[b & 15];
    ++i;
  }
  return out;
}

}  // namespace borvak
