/*
 * Keeps a sprite's pixels together with what drawing derives from them: the runs, an index of them
 * by row, and a premultiplied copy. BuildRuns makes all three from _pixels, so it must follow any
 * change to the pixels; copying and moving carry the results across instead. Each change of
 * content also takes a new stamp.
 */
#include "platform/gfx/sprite.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace borvak {

// The comparison is false for zero, negative and NaN values alike, so WorldSize never divides by
// them.
Sprite::Sprite(Image pixels, Vec2 pivot, float pixelsPerUnit, std::string name)
    : _pixels(std::move(pixels)),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT),
      _name(std::move(name)) {
  BuildRuns();
}

// Relaxed order is enough because only the uniqueness of the number matters.
std::uint64_t Sprite::NextStamp() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// _stamp and _pixelCapacity are left to their default initialisers: the copy is a new object with
// its own stamp, and a copied buffer need not have the original's spare room.
Sprite::Sprite(const Sprite& other)
    : _pixels(other._pixels),
      _premultiplied(other._premultiplied),
      _pivot(other._pivot),
      _pixelsPerUnit(other._pixelsPerUnit),
      _name(other._name),
      _runs(other._runs),
      _rowStart(other._rowStart),
      _fullyOpaque(other._fullyOpaque) {}

Sprite::Sprite(Sprite&& other) noexcept
    : _pixels(std::move(other._pixels)),
      _premultiplied(std::move(other._premultiplied)),
      _pivot(other._pivot),
      _pixelsPerUnit(other._pixelsPerUnit),
      _name(std::move(other._name)),
      _runs(std::move(other._runs)),
      _rowStart(std::move(other._rowStart)),
      _fullyOpaque(other._fullyOpaque) {
  other._pixelCapacity = 0;
  // The source stays at its address with different content, so its old stamp must not survive.
  other._stamp = NextStamp();
}

// The copy is made before anything here changes, so if it throws this sprite is still intact.
Sprite& Sprite::operator=(const Sprite& other) {
  if (this == &other) return *this;
  Sprite copy(other);
  return *this = std::move(copy);
}

Sprite& Sprite::operator=(Sprite&& other) noexcept {
  if (this == &other) return *this;
  _pixels = std::move(other._pixels);
  _premultiplied = std::move(other._premultiplied);
  _pivot = other._pivot;
  _pixelsPerUnit = other._pixelsPerUnit;
  _name = std::move(other._name);
  _runs = std::move(other._runs);
  _rowStart = std::move(other._rowStart);
  _fullyOpaque = other._fullyOpaque;
  _pixelCapacity = 0;
  other._pixelCapacity = 0;
  _stamp = NextStamp();
  other._stamp = NextStamp();
  return *this;
}

void Sprite::Assign(const Image& pixels, Vec2 pivot, float pixelsPerUnit) {
  _stamp = NextStamp();
  // A label redrawn with a longer text keeps its buffers; half as much again to spare keeps one that grows a
  // digit at a time (a score) from allocating at every new length.
  const std::size_t needed = static_cast<std::size_t>(pixels.Width()) * static_cast<std::size_t>(pixels.Height());
  // A 100 x 20 picture needs 2000 pixels and reserves 3000, with 20 * 3 / 2 + 1 = 31 rows.
  if (needed > _pixelCapacity) Reserve(needed + needed / 2, static_cast<std::size_t>(pixels.Height()) * 3 / 2 + 1);
  _pixels = pixels;
  _pivot = pivot;
  _pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT;
  BuildRuns();
}

void Sprite::Reserve(std::size_t pixels, std::size_t rows) {
  _pixelCapacity = std::max(_pixelCapacity, pixels);
  _pixels.Reserve(_pixelCapacity);
  _premultiplied.Reserve(_pixelCapacity);
  // Drawn text averages well over two pixels a run.
  _runs.reserve(_pixelCapacity / 2);
  // One entry more than the rows, for the end of the last one.
  _rowStart.reserve(rows + 1);
}

// Row y owns the runs from _rowStart[y] up to _rowStart[y + 1], and a row without visible pixels
// has two equal entries. Alphas 0, 255, 255, 128, 0 give an opaque run [1, 3) and a blended run
// [3, 4).
void Sprite::BuildRuns() {
  _runs.clear();
  _rowStart.assign(1, 0);
  bool allOpaque = !_pixels.Empty();
  for (int y = 0; y < _pixels.Height(); ++y) {
    const Pixel* row = _pixels.Row(y);
    int x = 0;
    const int w = _pixels.Width();
    while (x < w) {
      const std::uint32_t a = PixelA(row[x]);
      if (a == 0) {
        allOpaque = false;
        ++x;
        continue;
      }
      const bool opaque = a == 255;
      int end = x + 1;
      // A run ends where the kind of pixel changes, not where the alpha value does: 100 and 200
      // share a run, 200 and 255 don't.
      while (end < w && (opaque ? PixelA(row[end]) == 255 : (PixelA(row[end]) != 0 && PixelA(row[end]) != 255))) {
        ++end;
      }
      if (!opaque) allOpaque = false;
      _runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end), opaque});
      x = end;
    }
    _rowStart.push_back(static_cast<std::uint32_t>(_runs.size()));
  }
  _fullyOpaque = allOpaque;
  _premultiplied = _pixels;
  for (int y = 0; y < _premultiplied.Height(); ++y) {
    Pixel* row = _premultiplied.Row(y);
    for (int x = 0; x < _premultiplied.Width(); ++x) row[x] = Premultiply(row[x]);
  }
}

}  // namespace borvak
