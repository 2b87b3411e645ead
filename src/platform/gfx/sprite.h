#pragma once
// A sprite: pixels, a pivot and a size in world units. On construction each row is cut into runs of opaque
// and of partly transparent pixels (fully transparent ones are dropped), so drawing copies opaque runs whole
// and blends only where it must.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/image.h"
#include "platform/math.h"

namespace borvak {

struct SpriteRun {
  std::uint16_t x0 = 0, x1 = 0;  // source columns [x0, x1)
  bool opaque = false;           // every pixel has alpha 255
};

class Sprite {
 public:
  static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

  Sprite() = default;
  Sprite(const Sprite& other);
  Sprite(Sprite&& other) noexcept;
  Sprite& operator=(const Sprite& other);
  Sprite& operator=(Sprite&& other) noexcept;
  // pivot: the point the position refers to, as a fraction of the size from the bottom-left corner.
  explicit Sprite(Image pixels, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT,
                  std::string name = {});
  // Replaces the pixels with a copy and rebuilds the runs, keeping this sprite's buffers: a sprite redrawn
  // every frame (a changing label) allocates only when it outgrows them.
  void Assign(const Image& pixels, Vec2 pivot, float pixelsPerUnit);
  // Room ahead for Assign to take pictures of up to `pixels` pixels and `rows` rows without allocating.
  void Reserve(std::size_t pixels, std::size_t rows);

  const Image& Pixels() const { return _pixels; }
  // The same pixels with premultiplied colour, for blending the partly transparent ones.
  const Image& Premultiplied() const { return _premultiplied; }
  int Width() const { return _pixels.Width(); }
  int Height() const { return _pixels.Height(); }
  Vec2 Pivot() const { return _pivot; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  const std::string& Name() const { return _name; }
  // Size in world units at scale 1.
  Vec2 WorldSize() const { return {Width() / _pixelsPerUnit, Height() / _pixelsPerUnit}; }

  // Runs of row y, left to right.
  const SpriteRun* RunsBegin(int y) const { return _runs.data() + _rowStart[static_cast<std::size_t>(y)]; }
  const SpriteRun* RunsEnd(int y) const { return _runs.data() + _rowStart[static_cast<std::size_t>(y) + 1]; }
  bool FullyOpaque() const { return _fullyOpaque; }
  bool FullyTransparent() const { return _runs.empty(); }
  // Different for every content a sprite object has held, process-wide: the same address with the same stamp
  // is the same picture (what lets the renderer keep a frame that repeats).
  std::uint64_t Stamp() const { return _stamp; }

 private:
  void BuildRuns();

  Image _pixels;
  Image _premultiplied;
  Vec2 _pivot{0.5f, 0.5f};
  float _pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
  std::string _name;
  std::vector<SpriteRun> _runs;
  std::vector<std::uint32_t> _rowStart{0};
  bool _fullyOpaque = false;
  std::size_t _pixelCapacity = 0;  // what Assign has made room for
  std::uint64_t _stamp = NextStamp();

  static std::uint64_t NextStamp();
};

}  // namespace borvak
