#pragma once
// Draw requests collected over a frame and drawn sorted by their order. Equal orders keep the order in which
// they were added. A frame normally has two lists: the world (drawn before the post effects) and the
// interface (drawn after them, in screen space).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gfx/material.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/text_renderer.h"
#include "platform/math.h"

namespace borvak {

enum class DrawSpace { WORLD, SCREEN };

// A sprite placed in the world by its pivot.
struct SpriteDraw {
  const Sprite* sprite = nullptr;
  Vec2 position;          // world position of the pivot
  Vec2 scale{1, 1};       // a negative component mirrors along that axis
  float rotation = 0;     // degrees, counter-clockwise; 0 takes the fast path
  Color tint = Color::White();
  int order = 0;
  const Material* material = nullptr;  // optional per-sprite effect, run over the sprite's pixels
};

// A sprite stretched into a screen rectangle (interface images). Without a sprite it is a solid rectangle.
struct ImageDraw {
  const Sprite* sprite = nullptr;
  Rect rect;  // screen pixels: x, y the top-left corner
  Color tint = Color::White();
  bool flipX = false, flipY = false;
  int order = 0;
};

// In world space rect is the minimum (bottom-left) corner and size in world units; in screen space the top-left
// corner and size in pixels.
struct RectDraw {
  Rect rect;
  DrawSpace space = DrawSpace::WORLD;
  Color color = Color::White();
  bool filled = true;  // false: a one-pixel outline
  int order = 0;
};

struct LineDraw {
  Vec2 from, to;
  DrawSpace space = DrawSpace::WORLD;
  Color color = Color::White();
  int order = 0;
};

// A text label in a box. The box follows RectDraw's convention for its space; the font size is in pixels
// either way (a world-space label converts its size with the view's PixelsPerUnit()).
struct TextDraw {
  // Not copied: the text must stay put until the frame is drawn (labels keep theirs), so an unchanged label
  // costs no allocation a frame.
  std::string_view text;
  TextStyle style;
  Rect box;
  DrawSpace space = DrawSpace::SCREEN;
  int order = 0;
};

class DrawList {
 public:
  using Item = std::variant<SpriteDraw, ImageDraw, RectDraw, LineDraw, TextDraw>;

  // Keeps the storage for the next frame.
  void Clear() {
    _items.clear();
    _sorted = false;
  }
  void Add(const SpriteDraw& d) { Push(d, d.order); }
  void Add(const ImageDraw& d) { Push(d, d.order); }
  void Add(const RectDraw& d) { Push(d, d.order); }
  void Add(const LineDraw& d) { Push(d, d.order); }
  void Add(TextDraw d) {
    const int order = d.order;
    Push(std::move(d), order);
  }
  // Room for count requests before the list allocates.
  void Reserve(std::size_t count) {
    _items.reserve(count);
    _order.reserve(count);
  }
  std::size_t Size() const { return _items.size(); }
  bool Empty() const { return _items.empty(); }

  // Items in drawing order.
  const std::vector<const Item*>& Sorted() const;

 private:
  struct Entry {
    int order;
    std::uint32_t sequence;
    Item item;
  };
  template <typename T>
  void Push(T&& d, int order) {
    _items.push_back(Entry{order, static_cast<std::uint32_t>(_items.size()), Item(std::forward<T>(d))});
    _sorted = false;
  }

  std::vector<Entry> _items;
  mutable std::vector<const Item*> _order;
  mutable bool _sorted = false;
};

}  // namespace borvak
