#pragma once
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file_reader.h"

namespace borvak {

struct FileResult {
  bool ok = false;
  std::string error;
};

// "'/path/data.borvak'", escaped; built by appending (a literal + string trips a false -Wrestrict in g++ 12).
inline std::string QuotedPath(const std::filesystem::path& path) {
  std::string s = "'";
  s += ShownPath(path);
  s += "'";
  return s;
}

// "creating '/path/data.borvak.tmp' failed: No space left on device"
inline std::string DescribeFileError(const char* action, const std::filesystem::path& path, int err) {
  std::string s = action;
  s += " ";
  s += QuotedPath(path);
  s += " failed: ";
  s += std::strerror(err);
  return s;
}

}  // namespace borvak
