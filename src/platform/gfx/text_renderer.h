#pragma once
// Text labels: rich-text colour runs laid out in a box (alignment, word wrapping, '\n' breaks) and drawn into
// a bitmap. Lines are put together from glyphs rasterised once per face (GlyphCache) exactly where SDL_ttf
// would put them; text the glyph cache cannot place goes through SDL_ttf line by line. Finished bitmaps are
// kept by text and style in reused slots, so an unchanged label costs a blit per frame, and a label whose
// text changes every frame (a score) costs a few copies and, once the buffers have grown, no allocation.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/rich_text.h"
#include "platform/gfx/sprite.h"
#include "platform/math.h"

namespace borvak {

class FontLibrary;

// How label lines are rasterised. GLYPH_CACHE is the renderer's; WHOLE_LINES asks SDL_ttf for every line and
// is the reference the glyph cache is held to.
enum class LineRasteriser { GLYPH_CACHE, WHOLE_LINES };

enum class TextAlign { LEFT, CENTER, RIGHT };
enum class TextVerticalAlign { TOP, MIDDLE, BOTTOM };

struct TextStyle {
  int fontSize = 24;  // pixels per em
  bool bold = false;
  Color color = Color::White();
  TextAlign align = TextAlign::LEFT;
  TextVerticalAlign verticalAlign = TextVerticalAlign::TOP;
  bool wrap = true;  // break lines at spaces (or inside a word too long for the box) to fit the box width
};

struct TextLine {
  std::size_t begin = 0, end = 0;  // byte range in the plain text
  int width = 0;                   // pixels
};

struct TextLayout {
  bool ok = false;
  std::string error;
  RichText rich;
  std::vector<TextLine> lines;  // empty text has none; "a\n" has two
  int lineHeight = 0;           // pixels from one line's top to the next
  int width = 0;                // widest line
  int height = 0;               // lines x lineHeight
};

// A rasterised label; offset is where the bitmap's top-left goes relative to the box's top-left, in pixels.
struct TextBitmap {
  Sprite sprite;
  int offsetX = 0, offsetY = 0;
  int lineCount = 0;
  std::uint64_t lastUsed = 0;
};

class TextRenderer {
 public:
  static constexpr int MIN_FONT_SIZE = 1;
  static constexpr int MAX_FONT_SIZE = 512;
  static constexpr std::uint64_t EVICT_AFTER_FRAMES = 120;

  explicit TextRenderer(LineRasteriser lines = LineRasteriser::GLYPH_CACHE);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The renderer and layout queries share one by default.
  static TextRenderer& Shared();

  // boxWidth bounds wrapping (ignored when style.wrap is off or boxWidth <= 0).
  TextLayout Layout(std::string_view text, const TextStyle& style, int boxWidth);
  int LineCount(std::string_view text, const TextStyle& style, int boxWidth);

  // The bitmap for text in a box of this size; null when the font cannot be used (Error() says why) or the
  // text is empty. The pointer stays valid until the next NextFrame().
  const TextBitmap* Label(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);

  // Keeps `slots` bitmap slots from now on, never freed, each with room for a label of up to `pixels`
  // pixels in `rows` rows, and the scratch for drawing one: labels that fit are then drawn without
  // allocating (the fonts and glyphs they use apart).
  void Reserve(std::size_t slots, std::size_t pixels, std::size_t rows);

  // Opens the face a style uses ahead, with its glyph slots, so that the first label in it does not open
  // it; false when the font cannot be used (Error() says why).
  bool OpenFace(const TextStyle& style);

  // Once a frame: ages the cache.
  void NextFrame();
  // Bitmaps held for their text.
  std::size_t CacheSize() const;
  // Bitmap slots, held or kept empty for reuse.
  std::size_t SlotCount() const { return _slots.size(); }
  // Glyphs rasterised, over every face.
  std::size_t GlyphCount() const;
  const std::string& Error() const { return _error; }

 private:
  struct Slot {
    std::string key;
    std::size_t hash = 0;
    bool held = false;
    TextBitmap bitmap;
  };
  // Slots emptied by age beyond this many are freed rather than kept for reuse.
  static constexpr std::size_t SPARE_SLOTS = 8;

  // The scratch of laying out and drawing one label, kept so that a label drawn every frame allocates nothing.
  struct Work;

  Slot& TakeSlot();

  LineRasteriser _lines;
  std::unique_ptr<FontLibrary> _fonts;
  std::unique_ptr<Work> _work;
  std::vector<std::unique_ptr<Slot>> _slots;  // pointers to bitmaps stay valid while the vector grows
  std::size_t _keptSlots = SPARE_SLOTS;        // empty slots kept for reuse (Reserve)
  std::uint64_t _frame = 1;
  std::string _key;
  std::string _error;
};

}  // namespace borvak
