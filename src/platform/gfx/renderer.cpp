/*
 * Draws sprites, images, labels, rectangles and lines into one RGBA frame in software, a band of
 * rows at a time. RenderFrame chooses between a saved backdrop and a full draw; RenderBands
 * prepares the items against the whole frame, then draws them band after band; overlays come last.
 * Preparing turns an item into a mapped blit or a clipped fill where it can, and turned sprites,
 * outlines and lines keep to the general drawing methods. They share _clipTop and _clipBottom,
 * which RenderBands narrows to a band and sets back to the whole frame at its end.
 */
#include "platform/gfx/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "platform/gfx/fill_stack.h"
#include "platform/gfx/png_file.h"
#include "platform/gfx/resample_kernels.h"
#include "platform/gfx/shader_registry.h"

namespace borvak {
namespace {

// A tint of this value leaves all channels as they are, so the blitters compare against it to skip
// tinting.
constexpr Pixel WHITE = 0xFFFFFFFFu;
constexpr std::size_t PREPARED_AHEAD = 512;  // requests in one list
// Labels on screen at once (the statistics sheet shows the most, about twenty), each of up to the pixels of
// a strip a screen wide and 32 high (the biggest in play, about 350 x 40, has fewer) in up to 256 rows (a
// word set a letter a line): about 4.5 MB in all, so that no label in play allocates.
constexpr std::size_t LABEL_SLOTS_AHEAD = 24;
constexpr std::size_t LABEL_HEIGHT_AHEAD = 32;
constexpr std::size_t LABEL_ROWS_AHEAD = 256;
// Far enough outside any frame that clipping is the same, near enough that int conversion is safe.
constexpr float COORD_LIMIT = 1.0e7f;

// The pixels [first, last) whose centres fall in [start, start + length), clipped to [0, limit).
bool PixelSpan(float start, float length, int limit, int& first, int& last) {
  // On this return first and last are not written, so callers must not read them after false.
  if (!std::isfinite(start) || !std::isfinite(length) || !(length > 0)) return false;
  // The ceiling of start - 0.5 is the first pixel whose centre is not before start, and the same
  // sum at the far end shuts out a centre lying on it. Start 2.5 with length 3 gives first 2 and
  // last 5: centres 2.5, 3.5 and 4.5 are in, 5.5 is out. Spans that share an edge so neither
  // overlap nor leave a gap.
  const float a = std::clamp(start - 0.5f, -COORD_LIMIT, COORD_LIMIT);
  const float b = std::clamp(start + length - 0.5f, -COORD_LIMIT, COORD_LIMIT);
  first = std::max(0, static_cast<int>(std::ceil(a)));
  last = std::min(limit, static_cast<int>(std::ceil(b)));
  return first < last;
}

}  // namespace

Renderer::Renderer(int width, int height, TextRenderer* text)
    : _frame(width, height, PackRgba(0, 0, 0, 255)),
      _text(text ? text : &TextRenderer::Shared()),
      _clipBottom(_frame.Height()) {
  // Room for a busy frame from the start, so that the first wave dense enough to need it allocates nothing.
  _prepared.reserve(PREPARED_AHEAD);
  _sequence.reserve(PREPARED_AHEAD);
  _filtered.reserve(PREPARED_AHEAD);
  // A blit takes its visible width plus the sprite's width plus one entries, so 64 for each
  // request is an average to start from, not a limit.
  _columns.reserve(PREPARED_AHEAD * 64);
  _fillBreaks.reserve(64);
  _backdrop.Reserve(PREPARED_AHEAD, 4096);
  const std::size_t across = static_cast<std::size_t>(std::max(width, 1));
  _tintRow.reserve(std::max<std::size_t>(across * 2, 1024));  // a tinted sprite's row
  _text->Reserve(LABEL_SLOTS_AHEAD, across * LABEL_HEIGHT_AHEAD, LABEL_ROWS_AHEAD);
  ResampleKernels::Reserve(width);
}

// Whatever depends on the frame size is renewed with it: the kernels' room, the backdrop, whose
// pixels were saved at the old size, and the clip rows, which span the whole new frame.
void Renderer::Resize(int width, int height) {
  _frame.Resize(width, height, PackRgba(0, 0, 0, 255));
  ResampleKernels::Reserve(width);
  _backdrop.Drop();
  _clipTop = 0;
  _clipBottom = _frame.Height();
}

// PixelSpan clips to 0 and _clipBottom, so the band's top is applied afterwards and the span
// tested for emptiness again. Rows 60 to 70 with a clip from 64 to 128 come out as 64 to 70.
bool Renderer::RowSpan(float top, float height, int& first, int& last) const {
  if (!PixelSpan(top, height, _clipBottom, first, last)) return false;
  first = std::max(first, _clipTop);
  return first < last;
}

OrthoView Renderer::MakeView(Vec2 position, float orthographicSize, Color background) const {
  OrthoView v;
  v.position = position;
  v.orthographicSize = orthographicSize;
  v.background = background;
  v.screenWidth = Width();
  v.screenHeight = Height();
  return v;
}

void Renderer::RenderFrame(const OrthoView& view, const DrawList& world, PostEffectChain* effects,
                           const DrawList* ui, const std::vector<Overlay>& overlays) {
  _text->NextFrame();
  const bool withEffects = effects && !effects->Empty();
  const BackdropCache::Plan plan = _backdrop.Next(view, world, ui, !withEffects);
  using Items = std::span<const DrawList::Item* const>;
  const Items uiItems = ui ? Items(ui->Sorted()) : Items();
  if (plan.reuse) {
    // The backdrop stands for the world and the first uiFrom interface items, so the rest is drawn
    // over it with no clear.
    _frame = _backdrop.Pixels();
    RenderBands(uiItems.subspan(plan.uiFrom), view, nullptr);
  } else {
    // Items before kept are drawn ahead of the save and the others after it, so the saved pixels
    // hold nothing of the later ones. Without a save kept is the whole list and nothing is left
    // over.
    const std::size_t kept = plan.save ? plan.saveAt : uiItems.size();
    const Pixel background = ColorToPixel(view.background);
    if (withEffects) {
      // The effects work on the whole frame, so the world must be finished in all bands before
      // they run. The interface follows them and stays unaffected.
      RenderBands(world.Sorted(), view, &background);
      RunPostEffects(*effects);
      RenderBands(uiItems.first(kept), view, nullptr);
    } else {
      // With no effect between them the interface goes into each band right after the world, while the band
      // is still in the core's cache: a dimmed screen over the field is then not a second trip to memory.
      _sequence.assign(world.Sorted().begin(), world.Sorted().end());
      // World items come first so that the interface lies over them. Only pointers are copied: the
      // items must stay alive until RenderBands is done.
      _sequence.insert(_sequence.end(), uiItems.begin(), uiItems.begin() + static_cast<std::ptrdiff_t>(kept));
      RenderBands(_sequence, view, &background);
    }
    if (plan.save) {
      _backdrop.Save(_frame);
      RenderBands(uiItems.subspan(kept), view, nullptr);
    }
  }
  // Overlays follow the save, so the kept backdrop is without them, and they lie over the
  // interface whether the backdrop was reused or not.
  for (const Overlay& o : overlays) DrawOverlay(o);
}

void Renderer::Clear(Color color) { _frame.Fill(ColorToPixel(color)); }

void Renderer::Render(const DrawList& list, const OrthoView& view) { RenderBands(list.Sorted(), view, nullptr); }

void Renderer::RenderBands(std::span<const DrawList::Item* const> items, const OrthoView& view, const Pixel* clear) {
  _filtered.clear();
  _filtered.reserve(items.size());  // Prepared points into it: no reallocation while preparing
  // The column maps of all prepared blits sit here one after another. A blit remembers offsets,
  // not pointers, because the vector may move as it grows.
  _columns.clear();
  _prepared.clear();
  for (std::size_t i = 0; i < items.size(); ++i) _prepared.push_back(Prepare(*items[i], view));
  const int h = Height();
  // What the last request to paint a whole band opaque covers there is never seen: neither the clear nor the
  // requests before it (a full-screen ground under the field). Bands start from that request.
  const std::size_t bands = static_cast<std::size_t>((h + BAND_ROWS - 1) / BAND_ROWS);
  _bandStart.assign(bands, 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Prepared& p = _prepared[i];
    if (p.coverTop >= p.coverBottom) continue;
    // A band counts when it is painted from its first row to its last, so the first one is rounded
    // up. If BAND_ROWS were 64 in a frame 960 high, a cover from row 10 to 200 would start at band
    // 1, take band 2, which ends at 192, and stop at band 3, which ends at 256.
    for (int b = (p.coverTop + BAND_ROWS - 1) / BAND_ROWS; b * BAND_ROWS < h; ++b) {
      if (std::min(h, (b + 1) * BAND_ROWS) > p.coverBottom) break;
      // Stored one higher than the item's index, so that 0 can mean no cover. A later item
      // overwrites an earlier one, which leaves the topmost cover.
      _bandStart[static_cast<std::size_t>(b)] = i + 1;
    }
  }
  for (int band = 0; band < h; band += BAND_ROWS) {
    _clipTop = band;
    _clipBottom = std::min(h, band + BAND_ROWS);
    std::size_t first = _bandStart[static_cast<std::size_t>(band / BAND_ROWS)];
    if (first > 0) {
      // Back from the stored value to the index: the covering item itself still has to be drawn.
      --first;
    } else if (clear) {
      std::fill(_frame.Row(_clipTop), _frame.Row(_clipTop) + static_cast<std::ptrdiff_t>(_clipBottom - _clipTop) * Width(), *clear);
    }
    for (std::size_t i = first; i < items.size(); ++i) {
      const Prepared& p = _prepared[i];
      // Prepare widens these rows a little, so an item may pass this test and still miss the band;
      // the drawing code clips exactly.
      if (p.bottom <= _clipTop || p.top >= _clipBottom) continue;
      if (p.fill) {
        // Fills that follow one another here are laid in one pass; requests that miss the band do not part them.
        std::size_t last = i + 1;
        for (std::size_t k = i + 1; k < items.size(); ++k) {
          const Prepared& q = _prepared[k];
          if (q.bottom <= _clipTop || q.top >= _clipBottom) continue;
          if (!q.fill) break;
          last = k + 1;
        }
        // The range may still hold requests of other kinds that miss the band; DrawFills passes
        // over them by their fill flag. Stepping i to last - 1 lets the loop's own increment go on
        // at last.
        DrawFills(i, last);
        i = last - 1;
        continue;
      }
      if (p.sprite) {
        BlitRows(*p.sprite, p.map, _columns.data(), p.blitTop, p.blitHeight, p.flipY, p.tint);
        continue;
      }
      // Left here are shapes worked out afresh in each band. Text and images have no branch, since
      // Prepare already made a blit or a fill of any that can show.
      std::visit(
          [&](const auto& d) {
            using T = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<T, SpriteDraw>) {
              // turned is the sprite with its material already applied, so the shader does not run
              // again for each band.
              if (p.turned) DrawPlacedSprite(d, *p.turned, view);
            } else if constexpr (std::is_same_v<T, RectDraw> || std::is_same_v<T, LineDraw>) {
              Draw(d, view);
            }
          },
          *items[i]);
    }
  }
  // Draw calls made outside RenderBands clip to these rows as well, so they must cover the whole
  // frame again.
  _clipTop = 0;
  _clipBottom = h;
}

void Renderer::DrawFills(std::size_t first, std::size_t last) {
  // The band is cut where a fill starts or ends, down and across; each piece gets the fills over it, in order.
  _fillBreaks.clear();
  _fillBreaks.push_back(_clipTop);
  _fillBreaks.push_back(_clipBottom);
  for (std::size_t i = first; i < last; ++i) {
    const Prepared& p = _prepared[i];
    if (!p.fill) continue;
    // The band's own edges are in the list already, so just the cuts strictly inside it are added.
    // In a band from 0 to 64, fills on rows 10 to 40 and 20 to 64 give the cuts 0, 10, 20, 40 and
    // 64, hence four strips.
    if (p.fillY0 > _clipTop && p.fillY0 < _clipBottom) _fillBreaks.push_back(p.fillY0);
    if (p.fillY1 > _clipTop && p.fillY1 < _clipBottom) _fillBreaks.push_back(p.fillY1);
  }
  std::sort(_fillBreaks.begin(), _fillBreaks.end());
  _fillBreaks.erase(std::unique(_fillBreaks.begin(), _fillBreaks.end()), _fillBreaks.end());
  // From here the vector holds two lists: the row cuts at the front, which stay, and behind them
  // the column cuts of the strip at hand, thrown away by the resize at the start of the next
  // strip.
  const std::size_t rowBreaks = _fillBreaks.size();
  for (std::size_t r = 0; r + 1 < rowBreaks; ++r) {
    const int y0 = _fillBreaks[r], y1 = _fillBreaks[r + 1];
    // No fill starts or ends inside a strip, so a fill covers either all of its rows or none of
    // them.
    const auto covers = [&](const Prepared& p) { return p.fill && p.fillY0 <= y0 && p.fillY1 >= y1; };
    _fillBreaks.resize(rowBreaks);
    for (std::size_t i = first; i < last; ++i) {
      const Prepared& p = _prepared[i];
      if (!covers(p)) continue;
      _fillBreaks.push_back(p.fillX0);
      _fillBreaks.push_back(p.fillX1);
    }
    std::sort(_fillBreaks.begin() + static_cast<std::ptrdiff_t>(rowBreaks), _fillBreaks.end());
    for (std::size_t c = rowBreaks; c + 1 < _fillBreaks.size(); ++c) {
      const int x0 = _fillBreaks[c], x1 = _fillBreaks[c + 1];
      // Column cuts are sorted but not made unique, so fills with a common edge give empty pieces.
      if (x0 == x1) continue;
      FillStack stack;
      const auto apply = [&] {
        stack.Apply(_frame.Row(y0) + x0, static_cast<std::size_t>(x1 - x0), y1 - y0, static_cast<std::size_t>(Width()));
        stack.Clear();
      };
      for (std::size_t i = first; i < last; ++i) {
        const Prepared& p = _prepared[i];
        if (!covers(p) || p.fillX0 > x0 || p.fillX1 < x1) continue;
        // With MAX_LAYERS at 8, a ninth translucent colour has no room: the eight below it are
        // laid on the frame first and the stack starts again over them, which keeps the order. An
        // opaque colour needs no room, as it drops what is under it.
        if (stack.Full() && PixelA(p.fillColor) != 255) apply();
        stack.Push(p.fillColor);
      }
      apply();
    }
  }
}

// Leaves p.sprite null when nothing would show. Otherwise p points to the sprite without owning
// it, so the sprite must live until the last band is drawn.
void Renderer::PrepareBlit(Prepared& p, const Sprite& s, float left, float top, float width, float height, bool flipX,
                           bool flipY, Pixel tint) {
  if (s.Width() == 0 || s.Height() == 0 || s.FullyTransparent() || PixelA(tint) == 0) return;
  int y0, y1;
  if (!PixelSpan(top, height, Height(), y0, y1)) return;  // above or below the frame: no band would draw it
  if (!MapColumns(s, left, width, flipX, Width(), _columns, p.map)) return;
  p.sprite = &s;
  p.blitTop = top;
  p.blitHeight = height;
  p.flipY = flipY;
  p.tint = tint;
  // Only a sprite opaque throughout, under an opaque tint and across the full width, hides
  // whatever lies beneath its rows; then the requests below can be skipped.
  if (s.FullyOpaque() && PixelA(tint) == 255 && p.map.x0 == 0 && p.map.x1 == Width()) {
    p.coverTop = y0;
    p.coverBottom = y1;
  }
}

void Renderer::PrepareFill(Prepared& p, float left, float top, float width, float height, Pixel color) {
  if (PixelA(color) == 0) return;
  // Clipped to the whole frame and not to a band, since preparing happens once for all bands and
  // DrawFills does the cutting.
  if (!PixelSpan(left, width, Width(), p.fillX0, p.fillX1) || !PixelSpan(top, height, Height(), p.fillY0, p.fillY1)) {
    return;
  }
  p.fill = true;
  p.fillColor = color;
  if (PixelA(color) == 255 && p.fillX0 == 0 && p.fillX1 == Width()) {
    p.coverTop = p.fillY0;
    p.coverBottom = p.fillY1;
  }
}

// Gives an item its range of rows and at most one way to be drawn: a mapped blit, a fill or a
// turned sprite. Outlines and lines get the range alone and are drawn from the item itself.
Renderer::Prepared Renderer::Prepare(const DrawList::Item& item, const OrthoView& view) {
  Prepared p;
  p.top = -1;
  p.bottom = Height() + 1;  // unless narrowed below: every band
  auto rows = [&](float top, float bottom) {
    if (!std::isfinite(top) || !std::isfinite(bottom)) return;
    // One spare row on either side takes up rounding, so that no band is skipped by a hair: 10.2
    // to 20.7 becomes 9 to 22.
    p.top = static_cast<int>(std::floor(std::clamp(top, -COORD_LIMIT, COORD_LIMIT))) - 1;
    p.bottom = static_cast<int>(std::ceil(std::clamp(bottom, -COORD_LIMIT, COORD_LIMIT))) + 1;
  };
  if (const auto* d = std::get_if<SpriteDraw>(&item)) {
    if (!d->sprite) return p;
    const Sprite* sprite = d->sprite;
    if (d->material) {
      // One slot for a shaded copy. If the shader is not registered the slot stays empty and the
      // draw's own sprite is used.
      _filtered.emplace_back();
      sprite = ApplySpriteMaterial(*d, _filtered.back());
    }
    const SpritePlacement sp = PlaceSprite(*d, *sprite, view);
    // Whole turns fall away, so 720 degrees is 0 and takes the cheaper unturned path, while 450
    // becomes 90. An infinite angle gives NaN here and is taken as no turn.
    float rotation = std::fmod(d->rotation, 360.0f);
    if (!std::isfinite(rotation)) rotation = 0;
    if (rotation == 0) {
      rows(sp.top, sp.top + sp.height);
      PrepareBlit(p, *sprite, sp.left, sp.top, sp.width, sp.height, sp.flipX, sp.flipY, ColorToPixel(d->tint));
    } else {
      rows(sp.pivot.y - sp.width - sp.height, sp.pivot.y + sp.width + sp.height);  // any turn stays inside
      p.turned = sprite;
    }
  } else if (const auto* t = std::get_if<TextDraw>(&item)) {
    int x = 0, y = 0;
    if (const TextBitmap* label = PlaceLabel(*t, view, x, y)) {
      const Sprite& s = label->sprite;
      rows(static_cast<float>(y), static_cast<float>(y + s.Height()));
      // Position and size are whole pixels, so the label goes onto the frame one source pixel to
      // one frame pixel; the white tint leaves its colours alone.
      PrepareBlit(p, s, static_cast<float>(x), static_cast<float>(y), static_cast<float>(s.Width()),
                  static_cast<float>(s.Height()), false, false, WHITE);
    }
  } else if (const auto* im = std::get_if<ImageDraw>(&item)) {
    rows(im->rect.y, im->rect.y + im->rect.h);
    const Pixel tint = ColorToPixel(im->tint);
    if (im->sprite) {
      PrepareBlit(p, *im->sprite, im->rect.x, im->rect.y, im->rect.w, im->rect.h, im->flipX, im->flipY, tint);
    } else {
      // An image without a sprite is a plain rectangle in its tint.
      PrepareFill(p, im->rect.x, im->rect.y, im->rect.w, im->rect.h, tint);
    }
  } else if (const auto* r = std::get_if<RectDraw>(&item)) {
    const Rect sr = r->space == DrawSpace::WORLD ? view.WorldToScreen(r->rect) : r->rect;
    rows(sr.y, sr.y + sr.h);
    if (r->filled) PrepareFill(p, sr.x, sr.y, sr.w, sr.h, ColorToPixel(r->color));
  } else if (const auto* l = std::get_if<LineDraw>(&item)) {
    const Vec2 a = l->space == DrawSpace::WORLD ? view.WorldToScreen(l->from) : l->from;
    const Vec2 b = l->space == DrawSpace::WORLD ? view.WorldToScreen(l->to) : l->to;
    rows(std::min(a.y, b.y), std::max(a.y, b.y));
  }
  return p;
}

Renderer::SpritePlacement Renderer::PlaceSprite(const SpriteDraw& d, const Sprite& s, const OrthoView& view) {
  SpritePlacement sp;
  // Frame pixels for one source pixel at scale 1. At 96 pixels a unit on screen and 48 in the
  // sprite this is 2, so a sprite 20 wide with scale -1.5 becomes 60 wide and mirrored.
  const float k = view.PixelsPerUnit() / s.PixelsPerUnit();
  sp.pivot = view.WorldToScreen(d.position);
  sp.flipX = d.scale.x < 0;
  sp.flipY = d.scale.y < 0;
  sp.width = static_cast<float>(s.Width()) * k * std::fabs(d.scale.x);
  sp.height = static_cast<float>(s.Height()) * k * std::fabs(d.scale.y);
  const Vec2 pivot = s.Pivot();
  // The pivot is a fraction counted from the left and from the bottom. Mirroring replaces it by
  // its complement so that the pivot keeps its place on screen: at 0.25 and a width of 60 the left
  // edge lies 15 pixels before it, mirrored 45. Screen y runs down, hence the opposite choice for
  // top.
  sp.left = sp.pivot.x - (sp.flipX ? 1 - pivot.x : pivot.x) * sp.width;
  sp.top = sp.pivot.y - (sp.flipY ? pivot.y : 1 - pivot.y) * sp.height;
  return sp;
}

// Returns either the draw's own sprite or storage, so storage must outlive the use of the result.
// The copy takes over pivot and pixels per unit, so the material does not change its placement.
const Sprite* Renderer::ApplySpriteMaterial(const SpriteDraw& d, Sprite& storage) const {
  const ShaderFunction* shader = d.material ? ShaderRegistry::Find(d.material->Shader()) : nullptr;
  if (!shader) return d.sprite;
  Image out(d.sprite->Width(), d.sprite->Height());
  (*shader)(d.sprite->Pixels(), out, *d.material);
  storage = Sprite(std::move(out), d.sprite->Pivot(), d.sprite->PixelsPerUnit());
  return &storage;
}

void Renderer::Draw(const SpriteDraw& d, const OrthoView& view) {
  if (!d.sprite) return;
  Sprite storage;
  DrawPlacedSprite(d, *ApplySpriteMaterial(d, storage), view);
}

void Renderer::DrawPlacedSprite(const SpriteDraw& d, const Sprite& s, const OrthoView& view) {
  const Pixel tint = ColorToPixel(d.tint);
  const SpritePlacement sp = PlaceSprite(d, s, view);
  float rotation = std::fmod(d.rotation, 360.0f);
  if (!std::isfinite(rotation)) rotation = 0;
  if (rotation != 0) {
    const float k = view.PixelsPerUnit() / s.PixelsPerUnit();
    // The scale goes along with its sign: a negative factor mirrors the sprite when positions are
    // mapped back, so no flip flags are needed.
    BlitRotated(s, sp.pivot, {k * d.scale.x, k * d.scale.y}, rotation, tint);
    return;
  }
  Blit(s, sp.left, sp.top, sp.width, sp.height, sp.flipX, sp.flipY, tint);
}

void Renderer::Draw(const ImageDraw& d) {
  const Pixel tint = ColorToPixel(d.tint);
  if (!d.sprite) {
    FillScreenRect(d.rect.x, d.rect.y, d.rect.w, d.rect.h, tint);
    return;
  }
  Blit(*d.sprite, d.rect.x, d.rect.y, d.rect.w, d.rect.h, d.flipX, d.flipY, tint);
}

void Renderer::Draw(const RectDraw& d, const OrthoView& view) {
  const Rect r = d.space == DrawSpace::WORLD ? view.WorldToScreen(d.rect) : d.rect;
  const Pixel c = ColorToPixel(d.color);
  if (d.filled) {
    FillScreenRect(r.x, r.y, r.w, r.h, c);
    return;
  }
  int x0, x1, y0, y1;
  // Clip by hand: an edge outside the frame must stay undrawn, not move inside.
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !(r.w > 0) || !(r.h > 0)) return;
  // Rounds as PixelSpan does but leaves out the frame's limits, which FillScreenRect applies to
  // each edge on its own.
  const float fx0 = std::ceil(std::clamp(r.x - 0.5f, -COORD_LIMIT, COORD_LIMIT));
  const float fx1 = std::ceil(std::clamp(r.x + r.w - 0.5f, -COORD_LIMIT, COORD_LIMIT));
  const float fy0 = std::ceil(std::clamp(r.y - 0.5f, -COORD_LIMIT, COORD_LIMIT));
  const float fy1 = std::ceil(std::clamp(r.y + r.h - 0.5f, -COORD_LIMIT, COORD_LIMIT));
  x0 = static_cast<int>(fx0);
  x1 = static_cast<int>(fx1);
  y0 = static_cast<int>(fy0);
  y1 = static_cast<int>(fy1);
  if (x0 >= x1 || y0 >= y1) return;
  auto span = [&](int ax, int ay, int bx, int by) {  // pixel box [ax, bx) x [ay, by)
    FillScreenRect(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(bx - ax),
                   static_cast<float>(by - ay), c);
  };
  span(x0, y0, x1, y0 + 1);
  // Top and bottom rows own the corners, and an edge is drawn only where it differs from its
  // opposite, so a translucent colour is not blended twice on a pixel. A box 5 wide and 4 high
  // takes two rows of 5 and two sides of 2, 14 pixels in all.
  if (y1 - 1 > y0) span(x0, y1 - 1, x1, y1);
  if (y1 - y0 > 2) {
    span(x0, y0 + 1, x0 + 1, y1 - 1);
    if (x1 - 1 > x0) span(x1 - 1, y0 + 1, x1, y1 - 1);
  }
}

void Renderer::Draw(const LineDraw& d, const OrthoView& view) {
  const Pixel c = ColorToPixel(d.color);
  if (d.space == DrawSpace::WORLD) {
    PlotLine(view.WorldToScreen(d.from), view.WorldToScreen(d.to), c);
  } else {
    PlotLine(d.from, d.to, c);
  }
}

const TextBitmap* Renderer::PlaceLabel(const TextDraw& d, const OrthoView& view, int& x, int& y) {
  const Rect r = d.space == DrawSpace::WORLD ? view.WorldToScreen(d.box) : d.box;
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return nullptr;
  // The text renderer is given the box's size and not its place, so a label that merely moves asks
  // for the same bitmap. Negative sizes count as 0.
  const int bw = static_cast<int>(std::lround(std::clamp(r.w, 0.0f, COORD_LIMIT)));
  const int bh = static_cast<int>(std::lround(std::clamp(r.h, 0.0f, COORD_LIMIT)));
  const TextBitmap* label = _text->Label(d.text, d.style, bw, bh);
  if (!label) return nullptr;
  // The corner is rounded before the label's offset is added, so x and y are whole pixels. They
  // are set only when a label is returned.
  x = static_cast<int>(std::lround(std::clamp(r.x, -COORD_LIMIT, COORD_LIMIT))) + label->offsetX;
  y = static_cast<int>(std::lround(std::clamp(r.y, -COORD_LIMIT, COORD_LIMIT))) + label->offsetY;
  return label;
}

void Renderer::Draw(const TextDraw& d, const OrthoView& view) {
  int x = 0, y = 0;
  if (const TextBitmap* label = PlaceLabel(d, view, x, y)) DrawLabel(*label, x, y);
}

void Renderer::DrawLabel(const TextBitmap& label, int x, int y) {
  const Sprite& s = label.sprite;
  Blit(s, static_cast<float>(x), static_cast<float>(y), static_cast<float>(s.Width()),
       static_cast<float>(s.Height()), false, false, WHITE);
}

void Renderer::Blit(const Sprite& s, float left, float top, float width, float height, bool flipX, bool flipY,
                    Pixel tint) {
  if (s.Width() == 0 || s.Height() == 0 || s.FullyTransparent() || PixelA(tint) == 0) return;
  // A store of its own, apart from _columns, which holds the maps prepared for the bands.
  _blitColumns.clear();
  ColumnMap m;
  if (!MapColumns(s, left, width, flipX, Width(), _blitColumns, m)) return;
  BlitRows(s, m, _blitColumns.data(), top, height, flipY, tint);
}

bool Renderer::MapColumns(const Sprite& s, float left, float width, bool flipX, int frameWidth, std::vector<int>& store,
                          ColumnMap& m) {
  const int sw = s.Width();
  int x0, x1;
  if (sw == 0 || !PixelSpan(left, width, frameWidth, x0, x1)) return false;
  // The source column of every destination column, and for every source column the first destination column
  // showing it, so a source run maps to a destination span.
  const int n = x1 - x0;
  m.x0 = x0;
  m.x1 = x1;
  m.columns = store.size();
  // First n source columns, then sw + 1 first destinations; the extra entry closes the span of the
  // last source column. A sprite 2 wide drawn 4 wide from column 0 gives 0, 0, 1, 1 and then 0, 2,
  // 4.
  store.resize(store.size() + static_cast<std::size_t>(n) + static_cast<std::size_t>(sw) + 1);
  int* colMap = store.data() + m.columns;
  // Source coordinates step in 16.16 fixed point: the same columns as the exact division to well below a
  // pixel for any sprite size we allow, at a fraction of the cost.
  const double su = static_cast<double>(sw) / width;
  const std::int64_t uStep = std::llround(su * 65536.0);
  // Starts at the centre of the first visible pixel, so a sprite cut off at the frame's left edge
  // keeps its columns in place. The clamp below catches rounding at either end.
  std::int64_t uFixed = std::llround((x0 + 0.5 - static_cast<double>(left)) * su * 65536.0);
  for (int i = 0; i < n; ++i, uFixed += uStep) colMap[i] = static_cast<int>(std::clamp<std::int64_t>(uFixed >> 16, 0, sw - 1));
  m.firstDest = m.columns + static_cast<std::size_t>(n);
  int* firstDest = store.data() + m.firstDest;
  // One sweep is enough because colMap does not decrease yet, so mirroring has to wait until after
  // it. A source column that is not shown gets an empty span: 4 columns drawn as 2 show columns 1
  // and 3, and firstDest is 0, 0, 1, 1, 2.
  for (int c = 0, i = 0; c <= sw; ++c) {
    while (i < n && colMap[i] < c) ++i;
    firstDest[c] = i;
  }
  m.flipX = flipX;
  // Evenly spaced columns whose ends lie n - 1 apart advance by one each time, so an opaque run
  // can be copied as one block.
  m.contiguous = !flipX && colMap[n - 1] - colMap[0] == n - 1;
  // From two frame columns for one source column on, BlitRows goes by source pixel and fills its
  // span. n is the visible width, so clipping can turn this off; the other loop gives the same
  // pixels.
  m.magnified = n >= 2 * sw;
  if (flipX) {
    for (int i = 0; i < n; ++i) colMap[i] = sw - 1 - colMap[i];
  }
  return true;
}

void Renderer::BlitRows(const Sprite& s, const ColumnMap& m, const int* store, float top, float height, bool flipY,
                        Pixel tint) {
  const int sw = s.Width(), sh = s.Height();
  int y0, y1;
  if (!RowSpan(top, height, y0, y1)) return;
  const int x0 = m.x0;
  const int* colMap = store + m.columns;
  const int* firstDest = store + m.firstDest;
  const bool flipX = m.flipX;
  const double sv = static_cast<double>(sh) / height;
  const std::int64_t vStep = std::llround(sv * 65536.0);
  // Taken from the centre of the first row inside the clip and measured from the sprite's own top,
  // so a sprite crossing several bands is sampled in step with its position in each.
  std::int64_t vFixed = std::llround((y0 + 0.5 - static_cast<double>(top)) * sv * 65536.0);
  const bool plain = tint == WHITE;
  const bool tintOpaque = PixelA(tint) == 255;
  const bool contiguous = m.contiguous;

  if (!plain) _tintRow.resize(static_cast<std::size_t>(sw));
  Pixel* tintRow = _tintRow.data();
  // No source row is -1, so the first row drawn by this call does not copy from the row above it,
  // which the call did not write.
  int prevSy = -1;
  for (int y = y0; y < y1; ++y, vFixed += vStep) {
    const int v = static_cast<int>(std::clamp<std::int64_t>(vFixed >> 16, 0, sh - 1));
    const int sy = flipY ? sh - 1 - v : v;
    Pixel* dst = _frame.Row(y) + x0;
    // A destination row showing the same source row as the one above has the same opaque spans: copy them.
    const Pixel* above = sy == prevSy ? _frame.Row(y - 1) + x0 : nullptr;
    // straight: what opaque runs copy; premultiplied: what the rest blends. A tint is applied to the source
    // row once, not to every destination pixel it covers.
    const Pixel* straight = s.Pixels().Row(sy);
    const Pixel* premultiplied = s.Premultiplied().Row(sy);
    if (!plain) {
      if (sy != prevSy) {
        for (int x = 0; x < sw; ++x) tintRow[x] = Premultiply(MultiplyPixel(straight[x], tint));
      }
      straight = premultiplied = tintRow;  // opaque pixels under an opaque tint stay opaque: both agree
    }
    for (const SpriteRun* r = s.RunsBegin(sy); r != s.RunsEnd(sy); ++r) {
      // The run's source columns as the map counts them (from the right when mirrored), and where they land.
      const int u0 = flipX ? sw - r->x1 : r->x0, u1 = flipX ? sw - r->x0 : r->x1;
      // A mirrored run is counted from the right: in a sprite 10 wide, columns 2 up to 5 become 5
      // up to 8. When the sprite is shrunk a whole run may fall between frame columns, and then a
      // equals b.
      const int a = firstDest[u0], b = firstDest[u1];
      if (a >= b) continue;
      if (r->opaque && tintOpaque) {
        const std::size_t bytes = static_cast<std::size_t>(b - a) * sizeof(Pixel);
        // Opaque pixels do not depend on what lay beneath, so the row just written holds the right
        // ones. Translucent runs cannot be reused like this, as each row blends with its own
        // background.
        if (above) {
          std::memcpy(dst + a, above + a, bytes);
        } else if (contiguous) {
          std::memcpy(dst + a, straight + colMap[a], bytes);
        } else if (m.magnified) {
          // Each source pixel of the run fills the destination columns that show it.
          for (int u = u0; u < u1; ++u) {
            const int from = firstDest[u], to = firstDest[u + 1];
            // u counts from the mirrored side, so it is turned back into a real source column for
            // the read.
            if (from < to) std::fill(dst + from, dst + to, straight[flipX ? sw - 1 - u : u]);
          }
        } else {
          for (int i = a; i < b; ++i) dst[i] = straight[colMap[i]];
        }
      } else if (m.magnified) {
        for (int u = u0; u < u1; ++u) {
          const Pixel pm = premultiplied[flipX ? sw - 1 - u : u];
          for (int i = firstDest[u]; i < firstDest[u + 1]; ++i) dst[i] = BlendPremultiplied(pm, dst[i]);
        }
      } else {
        for (int i = a; i < b; ++i) dst[i] = BlendPremultiplied(premultiplied[colMap[i]], dst[i]);
      }
    }
    prevSy = sy;
  }
}

void Renderer::BlitRotated(const Sprite& s, Vec2 p, Vec2 k, float degrees, Pixel tint) {
  const int sw = s.Width(), sh = s.Height();
  if (sw == 0 || sh == 0 || k.x == 0 || k.y == 0 || !std::isfinite(k.x) || !std::isfinite(k.y)) return;
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  // The pivot in source pixels from the top-left corner; v runs down, hence the complement.
  const float pu = s.Pivot().x * static_cast<float>(sw);
  const float pv = (1 - s.Pivot().y) * static_cast<float>(sh);
  const float rad = degrees * PI / 180.0f;
  const float c = std::cos(rad), sn = std::sin(rad);
  // World rotation is counter-clockwise with y up; on screen (y down) a source offset (dx, dy) lands at
  // (c dx + s dy, -s dx + c dy).
  float minX = COORD_LIMIT, minY = COORD_LIMIT, maxX = -COORD_LIMIT, maxY = -COORD_LIMIT;
  const float cu[4] = {0, static_cast<float>(sw), 0, static_cast<float>(sw)};
  const float cv[4] = {0, 0, static_cast<float>(sh), static_cast<float>(sh)};
  for (int i = 0; i < 4; ++i) {
    const float dx = (cu[i] - pu) * k.x, dy = (cv[i] - pv) * k.y;
    const float qx = p.x + c * dx + sn * dy, qy = p.y - sn * dx + c * dy;
    minX = std::min(minX, qx);
    maxX = std::max(maxX, qx);
    minY = std::min(minY, qy);
    maxY = std::max(maxY, qy);
  }
  int x0, x1, y0, y1;
  // The box around the four turned corners limits the search, with its rows cut to the current
  // clip; pixels in it that miss the sprite are dropped one by one below.
  if (!PixelSpan(minX, maxX - minX, Width(), x0, x1) || !RowSpan(minY, maxY - minY, y0, y1)) return;
  const bool plain = tint == WHITE;
  for (int y = y0; y < y1; ++y) {
    Pixel* dst = _frame.Row(y);
    const float qy = y + 0.5f - p.y;
    for (int x = x0; x < x1; ++x) {
      const float qx = x + 0.5f - p.x;
      // The turn undone and then the scale, so each frame pixel finds its source pixel and the
      // picture has no holes. At 90 degrees and scale 1, a point 10 to the left of the pivot reads
      // the source 10 above it.
      const float u = pu + (c * qx - sn * qy) / k.x;
      const float v = pv + (sn * qx + c * qy) / k.y;
      // Tested before the casts, which cut toward zero and would otherwise draw positions just
      // below 0 as column or row 0. The negated form turns NaN away too.
      if (!(u >= 0 && u < sw && v >= 0 && v < sh)) continue;
      Pixel px = s.Pixels().At(static_cast<int>(u), static_cast<int>(v));
      if (!plain) px = MultiplyPixel(px, tint);
      dst[x] = BlendOver(px, dst[x]);
    }
  }
}

void Renderer::FillScreenRect(float left, float top, float width, float height, Pixel color) {
  const std::uint32_t a = PixelA(color);
  if (a == 0) return;
  int x0, x1, y0, y1;
  if (!PixelSpan(left, width, Width(), x0, x1) || !RowSpan(top, height, y0, y1)) return;
  // A single fill takes the same route as the prepared ones, so both round alike.
  FillStack stack;
  stack.Push(color);
  stack.Apply(_frame.Row(y0) + x0, static_cast<std::size_t>(x1 - x0), y1 - y0, static_cast<std::size_t>(Width()));
}

void Renderer::PlotLine(Vec2 a, Vec2 b, Pixel color) {
  if (PixelA(color) == 0) return;
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
  // Clip to a margin around the frame first (Liang-Barsky), so a far endpoint costs nothing.
  const float xmin = -1, ymin = -1, xmax = static_cast<float>(Width()) + 1, ymax = static_cast<float>(Height()) + 1;
  float t0 = 0, t1 = 1;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float pk[4] = {-dx, dx, -dy, dy};
  const float qk[4] = {a.x - xmin, xmax - a.x, a.y - ymin, ymax - a.y};
  for (int i = 0; i < 4; ++i) {
    if (pk[i] == 0) {
      if (qk[i] < 0) return;
      continue;
    }
    // Where along the line, from 0 at a to 1 at b, it crosses this side: entering sides raise t0,
    // leaving sides lower t1. From x = -11 to 9 against the left side at -1, t is -10 / -20, so
    // drawing starts at 0.5, where x is -1.
    const float t = qk[i] / pk[i];
    if (pk[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return;
  }
  // Floor and not a cast, because pixel i covers i up to i + 1 and the margin reaches below zero.
  int x = static_cast<int>(std::floor(a.x + t0 * dx)), y = static_cast<int>(std::floor(a.y + t0 * dy));
  const int xe = static_cast<int>(std::floor(a.x + t1 * dx)), ye = static_cast<int>(std::floor(a.y + t1 * dy));
  const int adx = std::abs(xe - x), ady = -std::abs(ye - y);
  const int stepX = x < xe ? 1 : -1, stepY = y < ye ? 1 : -1;
  int err = adx + ady;
  const std::uint32_t alpha = PixelA(color);
  while (true) {
    // In every band the walk goes over the same clipped line from the same start and plots just
    // the rows of that band, so the pieces meet at band edges.
    if (x >= 0 && y >= _clipTop && x < Width() && y < _clipBottom) {
      Pixel& px = _frame.Row(y)[x];
      px = alpha == 255 ? color : BlendOverWeighted(color, px, alpha);
    }
    // Checked after plotting, so a line within a single pixel still draws it.
    if (x == xe && y == ye) break;
    // Both tests below use the error from before either step, so one turn of the loop can move in
    // x and y together.
    const int e2 = 2 * err;
    if (e2 >= ady) {
      err += ady;
      x += stepX;
    }
    if (e2 <= adx) {
      err += adx;
      y += stepY;
    }
  }
}

void Renderer::DrawOverlay(const Overlay& o) {
  const std::uint32_t opacity = ChannelToByte(o.opacity);
  if (opacity == 0 || _frame.Empty()) return;
  const Pixel tint = ColorToPixel(o.color);
  // An empty texture counts as none, so the overlay is then its plain colour.
  const Image* tex = o.texture && !o.texture->Empty() ? o.texture : nullptr;
  const int w = Width(), h = Height();
  if (!tex || (tex->Width() == 1 && tex->Height() == 1)) {
    const Pixel c = tex ? MultiplyPixel(tex->At(0, 0), tint) : tint;
    // Alpha and opacity multiply into one weight: alpha 128 at opacity 0.5, which is also 128 as a
    // byte, gives 64. It then takes the place of the colour's alpha, so the stack sees one
    // ordinary translucent colour.
    const std::uint32_t weight = Mul255(PixelA(c), opacity);
    if (weight == 0) return;
    Pixel* p = _frame.Data();
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    FillStack stack;
    stack.Push((c & 0x00FFFFFFu) | (weight << 24));
    stack.Apply(p, count);
    return;
  }
  _overlayColumns.resize(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) {
    // The texture column under the centre of frame column x, in whole numbers: with a texture 2
    // wide on a frame 4 wide, x = 1 gives 6 / 8 = 0 and x = 2 gives 10 / 8 = 1. All rows share the
    // table, so it is worked out once.
    _overlayColumns[static_cast<std::size_t>(x)] =
        std::min(tex->Width() - 1, static_cast<int>((static_cast<std::int64_t>(x) * 2 + 1) * tex->Width() / (2 * w)));
  }
  for (int y = 0; y < h; ++y) {
    const int ty =
        std::min(tex->Height() - 1, static_cast<int>((static_cast<std::int64_t>(y) * 2 + 1) * tex->Height() / (2 * h)));
    const Pixel* src = tex->Row(ty);
    Pixel* dst = _frame.Row(y);
    for (int x = 0; x < w; ++x) {
      const Pixel c = MultiplyPixel(src[_overlayColumns[static_cast<std::size_t>(x)]], tint);
      const std::uint32_t weight = Mul255(PixelA(c), opacity);
      if (weight != 0) dst[x] = BlendOverWeighted(c, dst[x], weight);
    }
  }
}

SaveResult Renderer::SavePng(const std::string& path) const { return PngFile::Save(_frame, path); }

}  // namespace borvak
