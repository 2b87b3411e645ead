/*
 * Builds the half-hidden line as one tagged string and steps through its text by whole UTF-8
 * characters.
 */
#include "dialogue/reveal_text.h"

namespace borvak {

void RevealText::Build(std::string& out, std::string_view text, std::size_t shown) {
  out.clear();
  Append(out, text, shown);
}

void RevealText::Append(std::string& out, std::string_view text, std::size_t shown) {
  // Clamped because substr throws when its start lies past the end.
  if (shown > text.size()) shown = text.size();
  out.append(text.substr(0, shown));
  out.append(HIDDEN_OPEN);
  out.append(text.substr(shown));
  out.append(HIDDEN_CLOSE);
}

std::size_t RevealText::NextCharacter(std::string_view text, std::size_t at) {
  // Bytes of the form 10xxxxxx continue a character: from a two-byte letter at 0 the result is 2.
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

void RevealText::ToUpper(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

}  // namespace borvak
