#pragma once
// The rich-text colour tags of text labels: <color=#RRGGBB> and <color=#RRGGBBAA> ... </color>, nestable.
// A tag's colour replaces the label colour's red, green and blue; its alpha multiplies the label's alpha, so a
// label faded as a whole fades its tagged parts too, and #00000000 always hides. Anything that is not a
// well-formed tag (including a </color> with nothing open) is plain text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace borvak {

struct RichTextRun {
  std::size_t begin = 0, end = 0;  // byte range in the plain text
  Color color;
};

struct RichText {
  std::string plain;              // the text without tags
  std::vector<RichTextRun> runs;  // cover plain without gaps, in order; adjacent runs differ in colour
};

class RichTextParser {
 public:
  static RichText Parse(std::string_view text, Color base);
  // The same into out, reusing its storage and that of stack (scratch for the open tags), so a label parsed
  // every frame allocates nothing once they have grown.
  static void Parse(std::string_view text, Color base, RichText& out, std::vector<Color>& stack);
};

}  // namespace borvak
