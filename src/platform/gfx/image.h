#pragma once
// A rectangle of RGBA8 pixels, rows top to bottom. The frame buffer is one; so are sprite pixels, textures
// given to materials, and the full-screen overlay.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/pixel.h"

namespace borvak {

class Image {
 public:
  Image() = default;
  Image(int width, int height, Pixel fill = 0);

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  // Resizing keeps nothing of the old contents.
  void Resize(int width, int height, Pixel fill = 0);
  // Room for this many pixels, so that growing (or taking a copy of a larger image) up to it allocates nothing.
  void Reserve(std::size_t pixels) { _pixels.reserve(pixels); }
  void Fill(Pixel p);

  Pixel* Data() { return _pixels.data(); }
  const Pixel* Data() const { return _pixels.data(); }
  Pixel* Row(int y) { return _pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width); }
  const Pixel* Row(int y) const {
    return _pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
  }
  Pixel At(int x, int y) const { return Row(y)[x]; }
  void Set(int x, int y, Pixel p) { Row(y)[x] = p; }

  bool operator==(const Image& o) const = default;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<Pixel> _pixels;
};

struct ImageResult {
  bool ok = false;
  std::string error;
  Image image;
};

struct SaveResult {
  bool ok = false;
  std::string error;
};

}  // namespace borvak
