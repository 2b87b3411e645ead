#pragma once
// The password the save files' key is derived from. A setting (--save-password) whose default is the
// built-in text; it is never printed or logged.
#include <string>
#include <string_view>

namespace borvak {

class SavePassword {
 public:
  static constexpr std::string_view FILE_SAVE_PASSWORD = "Brv-Herd-71";
  static_assert(FILE_SAVE_PASSWORD.size() == 11);

  static const std::string& Get();
  static void Set(std::string password);
};

}  // namespace borvak
