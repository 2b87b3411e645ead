#pragma once
// Text labels: rich-text colour runs laid out in a box (alignment, word wrapping, '\n' breaks) and rasterised
// into a bitmap. Finished bitmaps are cached by their text and style, so a label that does not change costs a
// blit per frame; entries unused for a while are dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/rich_text.h"
#include "platform/gfx/sprite.h"
#include "platform/math.h"

namespace borvak {

class FontLibrary;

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

  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The renderer and layout queries share one by default.
  static TextRenderer& Shared();

  // boxWidth bounds wrapping (ignored when style.wrap is off or boxWidth <= 0).
  TextLayout Layout(std::string_view text, const TextStyle& style, int boxWidth);
  int LineCount(std::string_view text, const TextStyle& style, int boxWidth) {
    return static_cast<int>(Layout(text, style, boxWidth).lines.size());
  }

  // The bitmap for text in a box of this size; null when the font cannot be used (Error() says why) or the
  // text is empty. The pointer stays valid until the next NextFrame().
  const TextBitmap* Label(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);

  // Once a frame: ages the cache.
  void NextFrame();
  std::size_t CacheSize() const { return _cache.size(); }
  const std::string& Error() const { return _error; }

 private:
  std::unique_ptr<FontLibrary> _fonts;
  std::unordered_map<std::string, TextBitmap> _cache;
  std::string _key;  // reused between lookups
  std::uint64_t _frame = 1;
  std::string _error;
};

}  // namespace borvak
