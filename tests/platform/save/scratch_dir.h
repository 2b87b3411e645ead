/*
 * Owns a temporary directory for as long as the object lives; callers check Ok() first, since a
 * failed creation leaves the path empty.
 */
#pragma once
// A fresh directory per test, removed afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace borvak::test {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "borvak_save_XXXXXX").string();
    // mkdtemp rewrites the trailing X characters in place, so it needs a writable buffer.
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  bool Ok() const { return !_path.empty(); }
  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const char* name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

}  // namespace borvak::test
