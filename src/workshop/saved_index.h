#pragma once
// An index read from the save into a list of the scene: one the list does not reach (the scene's list is
// shorter than the one that saved it, or the record holds nonsense) starts again at 0.
#include <cstddef>

namespace borvak {

struct SavedIndex {
  static int InRange(int saved, std::size_t count) {
    return saved >= 0 && static_cast<std::size_t>(saved) < count ? saved : 0;
  }
};

}  // namespace borvak
