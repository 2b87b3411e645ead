#pragma once
// A script line split into the speaker key, the portrait frame and the text, as "Speaker(frame): text".
#include <optional>
#include <string_view>

namespace borvak {

struct LineParts {
  std::string_view speaker;  // everything before the first frame mark, untrimmed, case kept
  std::optional<int> frame;  // the signed number between the frame marks; none when it does not parse
  std::string_view text;     // after the first separator up to the next one (or the end), trimmed
  bool wellFormed = true;    // false without a frame mark or a separator: the whole line, trimmed, is the text

  static LineParts Split(std::string_view line, char framePre, char framePost, char metaSep);
  static std::string_view Trim(std::string_view s);
};

}  // namespace borvak
