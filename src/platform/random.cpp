#include "platform/random.h"

namespace borvak {

std::uint64_t& Random::State() {
  static std::uint64_t state = 0x9E3779B97F4A7C15ull;
  return state;
}

void Random::Seed(std::uint64_t seed) { State() = seed ^ 0x9E3779B97F4A7C15ull; }

// splitmix64: small, fast, and good enough for game draws.
std::uint64_t Random::NextBits() {
  std::uint64_t z = (State() += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Multiply-shift keeps the draw unbiased enough for spans far below 2^32.
  const std::uint64_t r = (NextBits() >> 32) * span >> 32;
  return static_cast<int>(lo + static_cast<std::int64_t>(r));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
  const std::uint32_t bits = static_cast<std::uint32_t>(NextBits() >> 40);
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

}  // namespace borvak
