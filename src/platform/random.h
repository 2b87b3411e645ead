#pragma once
// The game's one uniform generator. Integer ranges include the lower bound and exclude the upper; float
// ranges include both ends. The sequence is our own (not the standard library's distributions), so a seed
// gives the same game on every compiler.
#include <cstdint>

namespace borvak {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static int Range(int lo, int hi);        // [lo, hi); hi <= lo gives lo
  static float Range(float lo, float hi);  // [lo, hi]
  static float Value();                    // [0, 1]
  static std::uint64_t NextBits();

 private:
  static std::uint64_t& State();
};

}  // namespace borvak
