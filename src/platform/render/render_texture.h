#pragma once
// A texture a camera or effect can draw into, named in scene data like any asset. Its size may change at run
// time (an effect sizes it to the screen's shape), so the shared asset is a handle whose size and pixels are
// not part of its constness.
#include <string>

#include "platform/gfx/image.h"

namespace borvak {

class RenderTexture {
 public:
  static constexpr int DEFAULT_SIZE = 256;

  explicit RenderTexture(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const { return _name; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // Sizes of 1 or more; anything else is refused. The pixels are resized on the next use.
  bool SetSize(int width, int height) const;
  bool SetHeight(int height) const { return SetSize(_width, height); }
  Image& Pixels() const;

 private:
  std::string _name;
  mutable int _width = DEFAULT_SIZE;
  mutable int _height = DEFAULT_SIZE;
  mutable Image _pixels;
};

}  // namespace borvak
