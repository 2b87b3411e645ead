/*
 * Cuts a script line at its marks without copying. The speaker and text are views into the
 * caller's line, so that line must outlive the result.
 */
#include "dialogue/line_parts.h"

#include <charconv>

namespace borvak {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::optional<int> ParseInt(std::string_view s) {
  s = LineParts::Trim(s);
  // std::from_chars rejects a leading plus, so it is removed first.
  if (s.starts_with('+')) s.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole piece must be a number: "12a" stops at the 'a' and gives none.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}
}  // namespace

std::string_view LineParts::Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

LineParts LineParts::Split(std::string_view line, char framePre, char framePost, char metaSep) {
  LineParts p;
  const std::size_t pre = line.find(framePre);
  const std::size_t sep = line.find(metaSep);
  p.speaker = line.substr(0, pre);
  if (pre != std::string_view::npos) {
    const std::string_view rest = line.substr(pre + 1);
    // Without a closing mark the piece runs to the end of the line.
    p.frame = ParseInt(rest.substr(0, rest.find(framePost)));
  }
  if (pre == std::string_view::npos || sep == std::string_view::npos) {
    p.wellFormed = false;
    p.text = Trim(line);
    return p;
  }
  const std::string_view after = line.substr(sep + 1);
  // With marks '(', ')' and ':', "Ann(2): Hi: you" gives "Hi".
  p.text = Trim(after.substr(0, after.find(metaSep)));
  return p;
}

}  // namespace borvak
