#pragma once
// The pixels under a screen that stands still. A paused level keeps asking for the same world and the same
// dimmed panel frame after frame; once a frame's requests repeat those of the frame before, the renderer saves
// what the world and the unchanged start of the interface list made, and from then on starts each frame from
// that copy and draws only the rest of the interface. Any change to the view, the world or that start of the
// list (a position, a tint, a text, a sprite's pixels) draws the whole frame again.
//
// Only frames without post effects or sprite materials are kept: their shaders read state the requests do not
// show. Nor are frames whose kept part would be a single request or none: the copy would cost as much.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/draw_list.h"
#include "platform/gfx/image.h"
#include "platform/gfx/ortho_view.h"

namespace borvak {

class BackdropCache {
 public:
  // What a frame does with the saved pixels.
  struct Plan {
    bool reuse = false;         // start from Pixels(), then draw the interface from uiFrom on
    std::size_t uiFrom = 0;
    bool save = false;          // draw as usual, but Save() after the first saveAt interface requests
    std::size_t saveAt = 0;
  };

  // Compares this frame's requests with the last frame's and remembers them for the next. keepable: the frame
  // has no post effects. ui may be null.
  Plan Next(const OrthoView& view, const DrawList& world, const DrawList* ui, bool keepable);
  void Save(const Image& frame);
  const Image& Pixels() const { return _pixels; }
  // Forgets the saved pixels and the last frame (the frame buffer changed size, say).
  void Drop();
  // Room to remember frames of up to this many requests and bytes of label text without allocating.
  void Reserve(std::size_t requests, std::size_t textBytes);

 private:
  struct Recorded {
    DrawList::Item item;
    std::uint64_t stamp = 0;  // the sprite's, for sprite and image requests
    std::size_t text = 0;     // where a label's text is kept in the texts of its side
    std::size_t textLength = 0;
  };
  struct Side {
    std::vector<Recorded> items;
    std::string texts;
  };

  static bool Same(const DrawList::Item& now, const Recorded& before, const std::string& beforeTexts);
  static void Record(const DrawList::Item& item, Side& into);
  static bool HasMaterial(const DrawList& list);

  OrthoView _view;
  bool _haveLast = false;
  Side _world, _ui;
  std::size_t _lastUiPrefix = static_cast<std::size_t>(-1);
  bool _saved = false;
  std::size_t _savedPrefix = 0;
  Image _pixels;
};

}  // namespace borvak
