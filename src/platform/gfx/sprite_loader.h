#pragma once
// Sprite assets: a text file of palette keys and pixel rows (".sprite", see docs/assets.md), which may instead
// name a PNG for its pixels, or a bare PNG with default pivot and pixels-per-unit.
#include <string>
#include <string_view>

#include "platform/gfx/sprite.h"

namespace borvak {

struct SpriteResult {
  bool ok = false;
  std::string error;  // "file:line: what", or "file: what" for errors not tied to a line
  Sprite sprite;
};

class SpriteLoader {
 public:
  static constexpr int MAX_SIZE = 4096;

  // By extension: ".png" is a bare PNG, anything else the text format.
  static SpriteResult LoadFile(const std::string& path);
  // text: the content of a sprite file; fileName names it in errors and anchors a relative "image" path.
  static SpriteResult Parse(std::string_view text, const std::string& fileName);
};

}  // namespace borvak
