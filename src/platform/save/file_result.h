#pragma once
#include <string>

namespace borvak {

struct FileResult {
  bool ok = false;
  std::string error;
};

}  // namespace borvak
