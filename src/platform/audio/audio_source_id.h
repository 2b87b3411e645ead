#pragma once
// Names a source of an AudioMixer: a slot index plus the slot's generation, so the handle of a destroyed
// source reads as absent instead of reaching whichever source reuses the slot. The default value is no source.
#include <cstdint>

namespace borvak {

struct AudioSourceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no source

  explicit operator bool() const { return generation != 0; }
  bool operator==(const AudioSourceId&) const = default;
};

}  // namespace borvak
