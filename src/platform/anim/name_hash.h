#pragma once
// The one string → int hash for animation state and parameter names (and anything else that wants a
// stable name key). FNV-1a over the bytes, 32 bits, read as a signed int. It never changes: hashes may be
// computed once and kept in fields, or written into data.
#include <cstdint>
#include <string_view>

namespace borvak {

constexpr int NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace borvak
