/*
 * Reads, sets and counts flags in a 64-bit value.
 */
#include "persistence/bit_field.h"

#include <bit>

namespace borvak {

bool BitField::getBit(uint32_t bitOffset, bool& isSet) const {
  // Checked before the shift, because shifting by 64 or more is undefined.
  if (doesBitOffsetExceedType(bitOffset)) return false;
  isSet = (_value >> bitOffset) & 1u;
  return true;
}

bool BitField::setBit(uint32_t bitOffset) {
  if (doesBitOffsetExceedType(bitOffset)) return false;
  // The one must be 64 bits wide to reach bits 32 to 63.
  _value |= uint64_t{1} << bitOffset;
  return true;
}

int BitField::countSetBits() const { return std::popcount(_value); }

}  // namespace borvak
