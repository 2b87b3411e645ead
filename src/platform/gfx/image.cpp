/*
 * Sizes an image's pixel buffer and fills it with one value; a negative width or height counts as
 * zero, leaving the image empty.
 */
#include "platform/gfx/image.h"

#include <algorithm>

namespace borvak {

Image::Image(int width, int height, Pixel fill) { Resize(width, height, fill); }

void Image::Resize(int width, int height, Pixel fill) {
  _width = std::max(0, width);
  _height = std::max(0, height);
  _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill);
}

void Image::Fill(Pixel p) { std::fill(_pixels.begin(), _pixels.end(), p); }

}  // namespace borvak
