/*
 * Keeps one save password for the whole process, starting as the built-in text until Set replaces
 * it.
 */
#include "persistence/save_password.h"

namespace borvak {

namespace {
std::string& Current() {
  static std::string password{SavePassword::FILE_SAVE_PASSWORD};
  return password;
}
}  // namespace

const std::string& SavePassword::Get() { return Current(); }
void SavePassword::Set(std::string password) { Current() = std::move(password); }

}  // namespace borvak
