/*
 * Splits tagged text into a plain string and its colour runs in one scan from left to right. The
 * top of the stack is the colour in force: an opening tag pushes one, a closing tag pops it, and
 * the label colour stays at the bottom. Text waiting from literalStart is emitted before the stack
 * changes, so it gets the colour that applied to it. A tag left open colours everything to the
 * end.
 */
#include "platform/gfx/rich_text.h"

#include <optional>

namespace borvak {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only s is folded to lower case, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != prefix[i]) return false;
  }
  return true;
}

// An opening tag at the start of s: its length and colour.
std::optional<std::pair<std::size_t, Color>> OpenTag(std::string_view s, Color base) {
  if (!StartsWithNoCase(s, "<color=")) return std::nullopt;
  std::size_t i = 7;
  const bool quoted = i < s.size() && s[i] == '"';
  if (quoted) ++i;
  if (i >= s.size() || s[i] != '#') return std::nullopt;
  ++i;
  std::size_t digits = 0;
  while (i + digits < s.size() && Hex(s[i + digits]) >= 0) ++digits;
  // All hex digits are counted before the check, so seven or nine of them reject the tag instead
  // of being read as six or eight.
  if (digits != 6 && digits != 8) return std::nullopt;
  float ch[4] = {0, 0, 0, 1};
  for (std::size_t k = 0; k * 2 < digits; ++k) {
    // "80" gives 8 * 16 + 0 = 128, about 0.502. With six digits ch[3] keeps its 1.
    ch[k] = static_cast<float>(Hex(s[i + k * 2]) * 16 + Hex(s[i + k * 2 + 1])) / 255.0f;
  }
  i += digits;
  if (quoted) {
    if (i >= s.size() || s[i] != '"') return std::nullopt;
    ++i;
  }
  if (i >= s.size() || s[i] != '>') return std::nullopt;
  // Alpha is scaled by the label's colour, not by the enclosing tag's, so nested tags don't
  // compound their fading.
  return std::make_pair(i + 1, Color{ch[0], ch[1], ch[2], ch[3] * base.a});
}

}  // namespace

RichText RichTextParser::Parse(std::string_view text, Color base) {
  RichText out;
  std::vector<Color> stack;
  Parse(text, base, out, stack);
  return out;
}

// text must not view out.plain, which is cleared before the scan begins.
void RichTextParser::Parse(std::string_view text, Color base, RichText& out, std::vector<Color>& stack) {
  out.plain.clear();
  out.runs.clear();
  out.plain.reserve(text.size());
  stack.assign(1, base);
  auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    const Color c = stack.back();
    const std::size_t at = out.plain.size();
    out.plain.append(piece);
    if (!out.runs.empty() && out.runs.back().color == c) {
      out.runs.back().end = out.plain.size();
    } else {
      out.runs.push_back({at, out.plain.size(), c});
    }
  };
  std::size_t i = 0, literalStart = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::string_view rest = text.substr(i);
    if (auto tag = OpenTag(rest, base)) {
      emit(text.substr(literalStart, i - literalStart));
      stack.push_back(tag->second);
      i += tag->first;
      literalStart = i;
    } else if (stack.size() > 1 && StartsWithNoCase(rest, "</color>")) {
      emit(text.substr(literalStart, i - literalStart));
      stack.pop_back();
      i += 8;
      literalStart = i;
    } else {
      // Advancing by one character lets a tag right after a stray '<' still be found.
      ++i;
    }
  }
  emit(text.substr(literalStart));
}

}  // namespace borvak
