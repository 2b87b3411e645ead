#pragma once
// The software renderer: draws requests into an RGBA8 frame buffer, nearest-neighbour, then runs the
// post-effect chain, the interface and the full-screen overlays. Knows nothing of entities; a camera or canvas
// turns its components into draw requests.
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/backdrop_cache.h"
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
  // touches it; the whole frame does not fit, and drawing into it request by request waits on memory. Within a
  // band, nothing under the last request that paints it whole and opaque is drawn (a ground over the clear),
  // and fills that follow one another are laid in one pass (FillStack). The pixels are those of drawing every
  // request on its own, in order.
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
  // the interface list, then the overlays in the order given. effects and ui may be null. A frame whose requests
  // repeat the last ones starts from the saved pixels of what did not change (BackdropCache).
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
  // Which source column each destination column of a blit shows, worked out once per draw: a list is drawn
  // band by band, and a magnified sprite's map is as wide as the screen.
  struct ColumnMap {
    int x0 = 0, x1 = 0;          // destination columns [x0, x1)
    std::size_t columns = 0;     // where the x1 - x0 source columns start in the store
    std::size_t firstDest = 0;   // where, for each source column and one past, the first index showing it starts
    bool flipX = false;          // mirrored: source runs are looked up from the right
    bool contiguous = false;     // unmirrored and one to one: source runs copy straight across
    bool magnified = false;      // two or more destination columns a source column
  };
  // A request made ready for the bands: where it may draw and what it draws.
  struct Prepared {
    int top = 0, bottom = 0;            // rows the request may touch, [top, bottom)
    int coverTop = 0, coverBottom = 0;  // rows it paints whole and opaque: nothing drawn before it shows there
    const Sprite* sprite = nullptr;     // an unrotated blit (sprite, image or label) after its material
    float blitTop = 0, blitHeight = 0;
    bool flipY = false;
    Pixel tint = 0;
    ColumnMap map;
    const Sprite* turned = nullptr;     // a sprite drawn turned (after its material): the general path
    bool fill = false;                  // a constant colour over [fillX0, fillX1) x [fillY0, fillY1)
    int fillX0 = 0, fillX1 = 0, fillY0 = 0, fillY1 = 0;
    Pixel fillColor = 0;
  };

  static SpritePlacement PlaceSprite(const SpriteDraw& d, const Sprite& s, const OrthoView& view);
  const Sprite* ApplySpriteMaterial(const SpriteDraw& d, Sprite& storage) const;
  const TextBitmap* PlaceLabel(const TextDraw& d, const OrthoView& view, int& x, int& y);
  void DrawPlacedSprite(const SpriteDraw& d, const Sprite& s, const OrthoView& view);
  void DrawLabel(const TextBitmap& label, int x, int y);
  Prepared Prepare(const DrawList::Item& item, const OrthoView& view);
  void PrepareBlit(Prepared& p, const Sprite& s, float left, float top, float width, float height, bool flipX,
                   bool flipY, Pixel tint);
  void PrepareFill(Prepared& p, float left, float top, float width, float height, Pixel color);
  // Requests in drawing order. clear: when set, each band is filled with it before its requests.
  void RenderBands(std::span<const DrawList::Item* const> items, const OrthoView& view, const Pixel* clear);
  // Fills next to one another in the band's drawing order, [first, last) of the list, laid in one pass.
  void DrawFills(std::size_t first, std::size_t last);
  bool RowSpan(float top, float height, int& first, int& last) const;

  // The sprite scaled into [left, left + width) x [top, top + height) screen pixels; a pixel is drawn when its
  // centre falls inside.
  void Blit(const Sprite& s, float left, float top, float width, float height, bool flipX, bool flipY, Pixel tint);
  // False when no column is drawn (or the sprite shows nothing). Appends to store.
  static bool MapColumns(const Sprite& s, float left, float width, bool flipX, int frameWidth,
                         std::vector<int>& store, ColumnMap& m);
  void BlitRows(const Sprite& s, const ColumnMap& m, const int* store, float top, float height, bool flipY,
                Pixel tint);
  void BlitRotated(const Sprite& s, Vec2 pivotScreen, Vec2 pixelScale, float degrees, Pixel tint);
  void FillScreenRect(float left, float top, float width, float height, Pixel color);
  void PlotLine(Vec2 a, Vec2 b, Pixel color);

  Image _frame;
  TextRenderer* _text;
  int _clipTop = 0, _clipBottom = 0;  // rows drawing may touch; the whole frame outside Render()
  std::vector<const DrawList::Item*> _sequence;  // a frame's world and interface requests, drawn together
  std::vector<Prepared> _prepared;
  std::vector<Sprite> _filtered;      // this Render()'s sprites after their materials
  std::vector<int> _columns;          // this Render()'s column maps
  std::vector<int> _blitColumns;      // a single request's
  std::vector<int> _overlayColumns;
  std::vector<Pixel> _tintRow;
  std::vector<int> _fillBreaks;
  std::vector<std::size_t> _bandStart;  // one past the last request covering each band, 0 for none
  BackdropCache _backdrop;
};

}  // namespace borvak
