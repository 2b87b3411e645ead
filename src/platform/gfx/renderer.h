#pragma once
// The software renderer: draws requests into an RGBA8 frame buffer, nearest-neighbour, then runs the
// post-effect chain, the interface and the full-screen overlays. Knows nothing of entities; a camera or canvas
// turns its components into draw requests.
#include <string>
#include <vector>

#include "platform/gfx/draw_list.h"
#include "platform/gfx/image.h"
#include "platform/gfx/ortho_view.h"
#include "platform/gfx/post_effect_chain.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/text_renderer.h"

namespace borvak {

// Stretched over the whole frame from the top-left corner. Without a texture, a solid colour.
struct Overlay {
  const Image* texture = nullptr;
  Color color = Color::White();  // tints the texture
  float opacity = 1;
};

class Renderer {
 public:
  static constexpr int DEFAULT_WIDTH = 540;
  static constexpr int DEFAULT_HEIGHT = 960;
  // Render() draws a list band by band, each band small enough to stay in the core's cache while every request
  // touches it; the whole frame does not fit, and drawing into it request by request waits on memory.
  static constexpr int BAND_ROWS = 64;

  // text: the label cache to use; the shared one when null.
  explicit Renderer(int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT, TextRenderer* text = nullptr);

  int Width() const { return _frame.Width(); }
  int Height() const { return _frame.Height(); }
  const Image& Frame() const { return _frame; }
  Image& Frame() { return _frame; }
  void Resize(int width, int height);
  TextRenderer& Text() { return *_text; }

  // A view of this frame's size.
  OrthoView MakeView(Vec2 position, float orthographicSize, Color background = Color::Black()) const;

  // The whole frame in its fixed order: clear to the view's background, the world list, the post effects,
  // the interface list, then the overlays in the order given. effects and ui may be null.
  void RenderFrame(const OrthoView& view, const DrawList& world, PostEffectChain* effects, const DrawList* ui,
                   const std::vector<Overlay>& overlays);

  // The steps of RenderFrame, for callers that need something in between.
  void Clear(Color color);
  void Render(const DrawList& list, const OrthoView& view);
  void RunPostEffects(PostEffectChain& chain) { chain.Run(_frame); }
  void DrawOverlay(const Overlay& overlay);

  // Single requests, drawn at once.
  void Draw(const SpriteDraw& d, const OrthoView& view);
  void Draw(const ImageDraw& d);
  void Draw(const RectDraw& d, const OrthoView& view);
  void Draw(const LineDraw& d, const OrthoView& view);
  void Draw(const TextDraw& d, const OrthoView& view);

  SaveResult SavePng(const std::string& path) const;

 private:
  struct SpritePlacement {
    float left = 0, top = 0, width = 0, height = 0;  // unrotated screen rectangle
    Vec2 pivot;                                      // screen position of the pivot
    bool flipX = false, flipY = false;
  };
  struct Prepared {
    int top = 0, bottom = 0;            // rows the request may touch, [top, bottom)
    const Sprite* sprite = nullptr;     // a sprite draw's pixels after its material
    const TextBitmap* label = nullptr;  // a text draw's bitmap
    int labelX = 0, labelY = 0;
  };

  static SpritePlacement PlaceSprite(const SpriteDraw& d, const Sprite& s, const OrthoView& view);
  const Sprite* ApplySpriteMaterial(const SpriteDraw& d, Sprite& storage) const;
  const TextBitmap* PlaceLabel(const TextDraw& d, const OrthoView& view, int& x, int& y);
  void DrawPlacedSprite(const SpriteDraw& d, const Sprite& s, const OrthoView& view);
  void DrawLabel(const TextBitmap& label, int x, int y);
  Prepared Prepare(const DrawList::Item& item, const OrthoView& view);
  // clear: when set, each band is filled with it before its requests are drawn.
  void RenderBands(const DrawList& list, const OrthoView& view, const Pixel* clear);
  bool RowSpan(float top, float height, int& first, int& last) const;

  // The sprite scaled into [left, left + width) x [top, top + height) screen pixels; a pixel is drawn when its
  // centre falls inside.
  void Blit(const Sprite& s, float left, float top, float width, float height, bool flipX, bool flipY, Pixel tint);
  void BlitRotated(const Sprite& s, Vec2 pivotScreen, Vec2 pixelScale, float degrees, Pixel tint);
  void FillScreenRect(float left, float top, float width, float height, Pixel color);
  void PlotLine(Vec2 a, Vec2 b, Pixel color);

  Image _frame;
  TextRenderer* _text;
  int _clipTop = 0, _clipBottom = 0;  // rows drawing may touch; the whole frame outside Render()
  std::vector<Prepared> _prepared;
  std::vector<Sprite> _filtered;      // this Render()'s sprites after their materials
  std::vector<int> _colMap, _firstDest;
  std::vector<Pixel> _tintRow;
};

}  // namespace borvak
