#pragma once
// How the script commands read their one argument word: values joined with ',', words compared in lower
// case, and numbers always with '.' as the decimal point whatever the machine's language.
#include <string>
#include <string_view>
#include <vector>

namespace borvak {

class ScriptArgs {
 public:
  // Every piece between commas, empty ones included ("a,,b," gives four).
  static void Split(std::string_view arg, std::vector<std::string_view>& out);
  static std::string Lower(std::string_view word);
  // A decimal number such as "1.5", "-2" or " 0.25 "; false for anything else ("1,5", "abc", "").
  static bool ParseNumber(std::string_view text, float& out);
};

}  // namespace borvak
