#pragma once
// The letter-by-letter reveal: the first characters of a line, then the rest in a fully transparent colour,
// so the hidden rest keeps its place and the visible letters never move while the line grows. Built into a
// buffer the caller keeps, so a reveal allocates nothing once the buffer has grown to the line's size.
#include <cstddef>
#include <string>
#include <string_view>

namespace borvak {

class RevealText {
 public:
  static constexpr std::string_view HIDDEN_OPEN = "<color=#00000000>";
  static constexpr std::string_view HIDDEN_CLOSE = "</color>";

  // out = the first `shown` bytes of text, the opening tag, the rest, the closing tag.
  static void Build(std::string& out, std::string_view text, std::size_t shown);
  // The same, after what `out` already holds.
  static void Append(std::string& out, std::string_view text, std::size_t shown);
  // Where the character after the one at `at` starts: a letter of several bytes is revealed whole.
  static std::size_t NextCharacter(std::string_view text, std::size_t at);
  // Upper case for the letters a-z; other bytes (accents included) stay as they are.
  static void ToUpper(std::string& text);
};

}  // namespace borvak
