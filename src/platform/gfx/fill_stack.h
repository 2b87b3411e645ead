#pragma once
// Constant colours laid one over another on a span of pixels, in one pass. The result is exactly that of
// laying them one at a time (an opaque colour replaces the pixel, a translucent one blends over it, rounded
// as BlendPremultiplied rounds), but every pixel is read and written once however many colours there are:
// a dimmed screen under a dimmer one under a panel costs one pass instead of three.
#include <array>
#include <cstddef>

#include "platform/gfx/pixel.h"

namespace borvak {

class FillStack {
 public:
  static constexpr int MAX_LAYERS = 8;

  void Clear() {
    _count = 0;
    _opaqueBase = false;
  }
  bool Empty() const { return _count == 0 && !_opaqueBase; }
  bool Full() const { return _count == MAX_LAYERS; }
  // A straight-alpha colour on top of the ones pushed before. Fully transparent colours are ignored; an opaque
  // one drops everything below it. A translucent one needs room: not Full().
  void Push(Pixel color);

  void Apply(Pixel* pixels, std::size_t count) const { Apply(pixels, count, 1, 0); }
  // count pixels in each of rows rows, stride pixels apart.
  void Apply(Pixel* first, std::size_t count, int rows, std::size_t stride) const;

 private:
  std::array<Pixel, MAX_LAYERS> _premultiplied{};
  int _count = 0;
  bool _opaqueBase = false;
  Pixel _base = 0;
};

}  // namespace borvak
