#pragma once
// The persistent data directory: --data-dir, else $XDG_DATA_HOME/borvak, else ~/.local/share/borvak.
#include <string>

namespace borvak {

class DataDir {
 public:
  static const std::string& Path();
  static void Set(std::string path);
  // Creates the folder if needed; false with a reason when it cannot be made.
  static bool Ensure(std::string& error);
};

}  // namespace borvak
