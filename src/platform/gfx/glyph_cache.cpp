#include "platform/gfx/glyph_cache.h"

#include <algorithm>

namespace borvak {
namespace {

struct Range {
  char32_t first, last;
};

// Checked glyph by glyph against SDL_ttf's own lines for both faces; the gaps are what the shaper touches.
constexpr Range COMPOSABLE[] = {
    {0x0020, 0x007E},  // ASCII
    {0x00A0, 0x00AC}, {0x00AE, 0x02E4}, {0x02EA, 0x02FF},  // Latin-1, Latin extended, spacing modifiers
    {0x0370, 0x0482}, {0x048A, 0x052F},                    // Greek, Cyrillic
    {0x1E00, 0x1FFF},                                      // Latin and Greek extended
    {0x2000, 0x200A}, {0x2010, 0x2027}, {0x2030, 0x205E},  // spaces and punctuation
    {0x2070, 0x20CF}, {0x2100, 0x2BFF},                    // sub- and superscripts, currency, symbols
    {0x2E00, 0x2E7F},                                      // more punctuation
    {0x3001, 0x3029}, {0x3030, 0x3098}, {0x309B, 0x9FFF},  // East Asian (missing from these fonts)
    {0xE000, 0xF8FF},                                      // private use
    {0xFB00, 0xFB06}, {0xFF01, 0xFFEF},                    // Latin ligatures, full-width forms
};

}  // namespace

GlyphCache::GlyphCache(TTF_Font* font)
    : _font(font), _ascent(TTF_FontAscent(font)), _height(TTF_FontHeight(font)), _lineSkip(TTF_FontLineSkip(font)) {
  // A printable glyph's ink is about a third of a square of the line's height.
  const auto h = static_cast<std::size_t>(std::max(_height, 1));
  _ink.reserve(95 * h * h / 3);
}

bool GlyphCache::Composable(char32_t c) {
  for (const Range& r : COMPOSABLE) {
    if (c < r.first) return false;
    if (c <= r.last) return true;
  }
  return false;
}

const Glyph* GlyphCache::Find(char32_t c) {
  const Glyph* found = nullptr;
  if (c < _ascii.size()) {
    if (!_asciiDone[c]) {
      _ascii[c] = Rasterise(c);
      _asciiDone[c] = true;
      ++_count;
    }
    found = &_ascii[c];
  } else if (auto it = _others.find(c); it != _others.end()) {
    found = it->second;
  } else {
    found = &_glyphs.emplace_back(Rasterise(c));
    _others.emplace(c, found);
    ++_count;
  }
  return found->ok ? found : nullptr;
}

Glyph GlyphCache::Rasterise(char32_t c) {
  Glyph g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(_font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  g.ok = true;
  g.left = minx;
  g.width = maxx - minx;
  g.top = _ascent - maxy;
  g.rows = maxy - miny;
  g.advance = advance;

  SDL_Surface* s = TTF_RenderGlyph32_Blended(_font, c, SDL_Color{255, 255, 255, 255});
  if (!s) return g;  // nothing to draw, a space say
  // The surface is a one-glyph line: its pen starts this far in, as for any line.
  const int xstart = std::max(0, -g.left);
  const int ystart = std::max(0, -g.top);
  SDL_LockSurface(s);
  const SDL_PixelFormat* f = s->format;
  auto coverage = [&](int x, int y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
    return static_cast<std::uint8_t>((row[x] & f->Amask) >> f->Ashift);
  };
  int x0 = s->w, x1 = 0, y0 = s->h, y1 = 0;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      if (coverage(x, y) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x + 1);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y + 1);
    }
  }
  if (x0 < x1) {
    g.inkX = x0 - xstart;
    g.inkY = y0 - ystart;
    g.inkWidth = x1 - x0;
    g.inkRows = y1 - y0;
    g.ink = _ink.size();
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) _ink.push_back(coverage(x, y));
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return g;
}

}  // namespace borvak
