#pragma once
// The glyphs of one font face at one pixel size, each rasterised once through SDL_ttf and kept: its box and
// advance as SDL_ttf measures it, and its coverage as SDL_ttf draws it. For these fonts SDL_ttf sets a line
// as one glyph after another at whole-pixel pen positions, each advanced by its own hinted width with no
// kerning, the coverage of overlapping glyphs OR-ed; so a line put together from cached glyphs is the very
// line SDL_ttf would have drawn, at the cost of a few copies instead of shaping and rasterising.
// Internal to the renderer, like FontLibrary.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include <SDL_ttf.h>

namespace borvak {

struct Glyph {
  // The box SDL_ttf lays out with, in pixels from the pen position and the line's top.
  int left = 0, width = 0, top = 0, rows = 0;
  int advance = 0;
  // The inked pixels: where they go, from the pen position and the line's top, and their size.
  int inkX = 0, inkY = 0, inkWidth = 0, inkRows = 0;
  std::size_t ink = 0;  // offset of the coverage rows in the cache's store
  bool ok = false;      // SDL_ttf could measure it
};

class GlyphCache {
 public:
  explicit GlyphCache(TTF_Font* font);
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Codepoints that SDL_ttf's shaper leaves alone: one glyph each, placed as above, whether the font has
  // it or draws its missing-glyph box. Combining marks, soft hyphens, tone letters, invisible and
  // direction controls and the ideographic space are joined, hidden or replaced by the shaper; text with
  // them, or with control characters, is drawn through SDL_ttf whole.
  static bool Composable(char32_t c);

  // Rasterises the glyph on first use. Null when SDL_ttf cannot measure it. The glyph stays put for the
  // cache's life.
  const Glyph* Find(char32_t c);
  const std::uint8_t* Ink(const Glyph& g) const { return _ink.data() + g.ink; }

  int Ascent() const { return _ascent; }
  int Height() const { return _height; }  // the least height of a line's bitmap
  int LineSkip() const { return _lineSkip; }
  std::size_t Size() const { return _count; }

 private:
  Glyph Rasterise(char32_t c);

  TTF_Font* _font;
  int _ascent = 0, _height = 0, _lineSkip = 0;
  // Every ASCII glyph has its place from the start (and room for its ink), so the first score digit or timer
  // second to show in play allocates nothing. Others go into a deque: references stay valid as it grows.
  std::array<Glyph, 128> _ascii{};
  std::array<bool, 128> _asciiDone{};
  std::size_t _count = 0;
  std::deque<Glyph> _glyphs;
  std::unordered_map<char32_t, const Glyph*> _others;
  std::vector<std::uint8_t> _ink;
};

}  // namespace borvak
