#pragma once
// ctest runs every test in a process of its own, many at once: a scratch folder shared by name would be
// written by several of them together. This one is the test framework's temporary folder plus the process id.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace borvak_test {

inline std::string ProcessTempDir() {
  const std::string dir = ::testing::TempDir() + "borvak_p" + std::to_string(::getpid()) + "/";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace borvak_test
