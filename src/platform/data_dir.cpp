/*
 * Holds one process-wide folder path, taken from the environment on first use and replaceable
 * through Set.
 */
#include "platform/data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace borvak {

namespace {
std::string DefaultPath() {
  // A variable set to an empty string counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/borvak";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/borvak";
  return "./borvak-data";
}
std::string& Stored() {
  static std::string path = DefaultPath();
  return path;
}
}  // namespace

const std::string& DataDir::Path() { return Stored(); }
// Trailing slashes go, but a lone "/" stays: "/tmp/x//" becomes "/tmp/x".
void DataDir::Set(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  Stored() = std::move(path);
}

bool DataDir::Ensure(std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(Stored(), ec);
  // A folder that already exists is no error.
  if (ec) {
    error = Stored() + ": cannot create the data folder: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace borvak
