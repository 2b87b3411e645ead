#pragma once
// Up to 64 flags in one 64-bit value; bit 0 is the least significant. Offsets of 64 or more are refused.
#include <cstdint>

namespace borvak {

class BitField {
 public:
  static constexpr uint32_t BIT_COUNT = 64;

  void initialize(uint64_t initValue) { _value = initValue; }
  uint64_t getValue() const { return _value; }
  // False for an offset of 64 or more, leaving isSet untouched.
  bool getBit(uint32_t bitOffset, bool& isSet) const;
  bool setBit(uint32_t bitOffset);
  int countSetBits() const;
  static bool doesBitOffsetExceedType(uint32_t bitOffset) { return bitOffset >= BIT_COUNT; }

 private:
  uint64_t _value = 0;
};

}  // namespace borvak
