/*
 * Splits and reads the argument words of script commands; the pieces from Split are views, valid
 * only while the argument's text lives.
 */
#include "dialogue/script_args.h"

#include <charconv>
#include <cmath>

#include "dialogue/line_parts.h"

namespace borvak {

void ScriptArgs::Split(std::string_view arg, std::vector<std::string_view>& out) {
  out.clear();
  while (true) {
    const std::size_t comma = arg.find(',');
    // An empty argument still gives one empty piece.
    out.push_back(arg.substr(0, comma));
    if (comma == std::string_view::npos) return;
    arg.remove_prefix(comma + 1);
  }
}

std::string ScriptArgs::Lower(std::string_view word) {
  std::string out(word);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// std::from_chars reads the "C" format whatever the global locale says, which is the point.
bool ScriptArgs::ParseNumber(std::string_view text, float& out) {
  text = LineParts::Trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1,5" fails because parsing stops at the comma; isfinite turns away "inf" and "nan", which
  // from_chars accepts. On failure out keeps its old value.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace borvak
