#include "platform/gfx/text_renderer.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/gfx/font_library.h"

namespace borvak {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t NextCodePoint(const std::string& s, std::size_t i) {
  ++i;
  while (i < s.size() && IsContinuation(s[i])) ++i;
  return i;
}

// The codepoint starting at s[i] and its length in bytes; 0 for a malformed, overlong or surrogate sequence.
std::size_t DecodeUtf8(const std::string& s, std::size_t i, char32_t& c) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  char32_t least = 0;
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    c = b0 & 0x1F;
    least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    c = b0 & 0x0F;
    least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    c = b0 & 0x07;
    least = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if (!IsContinuation(s[i + k])) return 0;
    c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

void AppendRaw(std::string& key, const void* p, std::size_t n) { key.append(static_cast<const char*>(p), n); }

}  // namespace

struct TextRenderer::Work {
  TextLayout layout;  // for Label() and LineCount()
  std::vector<Color> tagStack;
  TTF_Font* font = nullptr;
  GlyphCache* glyphs = nullptr;       // set while the text in hand is drawn from cached glyphs
  std::vector<const Glyph*> row;      // the glyph of each codepoint of the plain text
  std::vector<std::uint32_t> index;   // plain byte -> index in row of the codepoint starting there
  std::string tmp;                    // a piece of text handed to SDL_ttf
  std::vector<std::uint8_t> ink;      // one rasterised line: coverage, inkWidth x inkRows
  int inkWidth = 0, inkRows = 0;
  std::vector<int> lineX;
  std::vector<std::pair<int, Pixel>> columnColours;  // from this x on, this colour
  Image canvas;

  void Lay(std::string_view text, const TextStyle& style, int boxWidth, FontLibrary& fonts, bool useGlyphs,
           TextLayout& out);
  bool PrepareGlyphs(const std::string& plain);
  int Width(const std::string& plain, std::size_t begin, std::size_t end);
  void WrapParagraph(const std::string& plain, std::size_t begin, std::size_t end, int maxWidth,
                     std::vector<TextLine>& out);
  bool RasteriseLine(const std::string& plain, std::size_t begin, std::size_t end);
};

void TextRenderer::Work::Lay(std::string_view text, const TextStyle& style, int boxWidth, FontLibrary& fonts,
                             bool useGlyphs, TextLayout& out) {
  out.ok = false;
  out.error.clear();
  out.lines.clear();
  out.lineHeight = out.width = out.height = 0;
  RichTextParser::Parse(text, style.color, out.rich, tagStack);
  const int size = std::clamp(style.fontSize, MIN_FONT_SIZE, MAX_FONT_SIZE);
  font = fonts.Get(size, style.bold);
  glyphs = nullptr;
  if (!font) {
    out.error = fonts.Error();
    return;
  }
  out.ok = true;
  out.lineHeight = TTF_FontLineSkip(font);
  const std::string& plain = out.rich.plain;
  if (plain.empty()) return;
  if (useGlyphs) {
    glyphs = fonts.Glyphs(size, style.bold);
    if (glyphs && !PrepareGlyphs(plain)) glyphs = nullptr;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = plain.find('\n', start);
    const std::size_t end = nl == std::string::npos ? plain.size() : nl;
    if (style.wrap && boxWidth > 0) {
      WrapParagraph(plain, start, end, boxWidth, out.lines);
    } else {
      out.lines.push_back({start, end, Width(plain, start, end)});
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  for (const TextLine& l : out.lines) out.width = std::max(out.width, l.width);
  out.height = static_cast<int>(out.lines.size()) * out.lineHeight;
}

bool TextRenderer::Work::PrepareGlyphs(const std::string& plain) {
  // Every codepoint is checked before any is rasterised: text that goes through SDL_ttf adds no glyphs.
  for (std::size_t i = 0; i < plain.size();) {
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(plain, i, c);
    // Line breaks are split off before any line is measured or drawn.
    if (n == 0 || (c != '\n' && !GlyphCache::Composable(c))) return false;
    i += n;
  }
  row.clear();
  index.resize(plain.size() + 1);
  for (std::size_t i = 0; i < plain.size();) {
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(plain, i, c);
    const Glyph* g = c == '\n' ? nullptr : glyphs->Find(c);
    if (c != '\n' && !g) return false;
    for (std::size_t k = 0; k < n; ++k) index[i + k] = static_cast<std::uint32_t>(row.size());
    row.push_back(g);
    i += n;
  }
  index[plain.size()] = static_cast<std::uint32_t>(row.size());
  return true;
}

// SDL_ttf's width of a line: from the leftmost inked column (or the pen's start) to the rightmost one (or the
// pen's end).
int TextRenderer::Work::Width(const std::string& plain, std::size_t begin, std::size_t end) {
  if (end <= begin) return 0;
  if (!glyphs) {
    tmp.assign(plain, begin, end - begin);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, tmp.c_str(), &w, &h) != 0) return 0;
    return w;
  }
  int pen = 0, minX = 0, maxX = 0;
  for (std::uint32_t k = index[begin]; k < index[end]; ++k) {
    const Glyph& g = *row[k];
    minX = std::min(minX, pen + g.left);
    maxX = std::max(maxX, pen + g.left + g.width);
    pen += g.advance;
  }
  return std::max(maxX, pen) - minX;
}

// Greedy word wrap of plain[begin, end) (no '\n' inside) into lines no wider than maxWidth.
void TextRenderer::Work::WrapParagraph(const std::string& plain, std::size_t begin, std::size_t end, int maxWidth,
                                       std::vector<TextLine>& out) {
  std::size_t lineStart = begin;
  std::size_t lineEnd = begin;  // end of the last word that fits; == lineStart while the line is empty
  std::size_t i = begin;
  while (true) {
    // Next word: [ws, we), with spaces before it.
    std::size_t ws = i;
    while (ws < end && plain[ws] == ' ') ++ws;
    if (ws >= end) break;
    std::size_t we = ws;
    while (we < end && plain[we] != ' ') ++we;
    const int withWord = Width(plain, lineStart, we);
    if (lineEnd == lineStart || withWord <= maxWidth) {
      if (withWord <= maxWidth) {
        lineEnd = we;
        i = we;
        continue;
      }
      // Alone on its line and still too wide: cut it where it stops fitting, at least one character.
      std::size_t cut = NextCodePoint(plain, ws);
      while (cut < we) {
        const std::size_t next = NextCodePoint(plain, cut);
        if (Width(plain, lineStart, next) > maxWidth) break;
        cut = next;
      }
      out.push_back({lineStart, cut, Width(plain, lineStart, cut)});
      lineStart = lineEnd = i = cut;
      continue;
    }
    out.push_back({lineStart, lineEnd, Width(plain, lineStart, lineEnd)});
    lineStart = lineEnd = i = ws;  // the spaces at the break are dropped
  }
  // The last line keeps trailing spaces, like an unwrapped one, so a line being typed does not jump.
  out.push_back({lineStart, end, Width(plain, lineStart, end)});
}

// The line as SDL_ttf draws it: the pen starts far enough in for the leftmost ink, and the bitmap is at
// least the font's height, taller where a glyph reaches above or below.
bool TextRenderer::Work::RasteriseLine(const std::string& plain, std::size_t begin, std::size_t end) {
  if (!glyphs) {
    tmp.assign(plain, begin, end - begin);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, tmp.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return false;  // a line of only zero-width characters
    SDL_LockSurface(s);
    inkWidth = s->w;
    inkRows = s->h;
    ink.resize(static_cast<std::size_t>(inkWidth) * static_cast<std::size_t>(inkRows));
    const SDL_PixelFormat* f = s->format;
    for (int y = 0; y < s->h; ++y) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
      std::uint8_t* dst = ink.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(inkWidth);
      for (int x = 0; x < s->w; ++x) dst[x] = static_cast<std::uint8_t>((src[x] & f->Amask) >> f->Ashift);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
  }
  const std::uint32_t first = index[begin], last = index[end];
  int pen = 0, minX = 0, maxX = 0, minY = 0, maxY = glyphs->Height();
  for (std::uint32_t k = first; k < last; ++k) {
    const Glyph& g = *row[k];
    minX = std::min(minX, pen + g.left);
    maxX = std::max(maxX, pen + g.left + g.width);
    minY = std::min(minY, g.top);
    maxY = std::max(maxY, g.top + g.rows);
    pen += g.advance;
  }
  maxX = std::max(maxX, pen);
  inkWidth = maxX - minX;
  inkRows = maxY - minY;
  if (inkWidth <= 0) return false;
  ink.assign(static_cast<std::size_t>(inkWidth) * static_cast<std::size_t>(inkRows), 0);
  pen = -minX;
  for (std::uint32_t k = first; k < last; ++k) {
    const Glyph& g = *row[k];
    const std::uint8_t* src = glyphs->Ink(g);
    const int x0 = pen + g.inkX, y0 = g.inkY - minY;
    pen += g.advance;
    for (int y = 0; y < g.inkRows; ++y) {
      if (y0 + y < 0 || y0 + y >= inkRows) continue;
      std::uint8_t* dst = ink.data() + static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(inkWidth);
      const std::uint8_t* from = src + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.inkWidth);
      for (int x = std::max(0, -x0); x < g.inkWidth && x0 + x < inkWidth; ++x) dst[x0 + x] |= from[x];
    }
  }
  return true;
}

TextRenderer::TextRenderer(LineRasteriser lines)
    : _lines(lines), _fonts(std::make_unique<FontLibrary>()), _work(std::make_unique<Work>()) {}
TextRenderer::~TextRenderer() = default;

TextRenderer& TextRenderer::Shared() {
  static TextRenderer shared;
  return shared;
}

bool TextRenderer::OpenFace(const TextStyle& style) {
  const int size = std::clamp(style.fontSize, MIN_FONT_SIZE, MAX_FONT_SIZE);
  const bool ok = _lines == LineRasteriser::GLYPH_CACHE ? _fonts->Glyphs(size, style.bold) != nullptr
                                                        : _fonts->Get(size, style.bold) != nullptr;
  if (!ok) _error = _fonts->Error();
  return ok;
}

TextLayout TextRenderer::Layout(std::string_view text, const TextStyle& style, int boxWidth) {
  TextLayout layout;
  _work->Lay(text, style, boxWidth, *_fonts, _lines == LineRasteriser::GLYPH_CACHE, layout);
  if (!layout.ok) _error = layout.error;
  return layout;
}

int TextRenderer::LineCount(std::string_view text, const TextStyle& style, int boxWidth) {
  TextLayout& layout = _work->layout;
  _work->Lay(text, style, boxWidth, *_fonts, _lines == LineRasteriser::GLYPH_CACHE, layout);
  if (!layout.ok) _error = layout.error;
  return static_cast<int>(layout.lines.size());
}

const TextBitmap* TextRenderer::Label(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight) {
  if (text.empty()) return nullptr;
  _key.assign(text);
  _key.push_back('\0');
  const Pixel colour = ColorToPixel(style.color);
  const int fields[] = {style.fontSize, style.bold, static_cast<int>(style.align),
                        static_cast<int>(style.verticalAlign), style.wrap, boxWidth, boxHeight};
  AppendRaw(_key, fields, sizeof fields);
  AppendRaw(_key, &colour, sizeof colour);
  const std::size_t hash = std::hash<std::string_view>{}(_key);
  for (const auto& slot : _slots) {
    if (slot->held && slot->hash == hash && slot->key == _key) {
      slot->bitmap.lastUsed = _frame;
      return &slot->bitmap;
    }
  }

  Work& w = *_work;
  TextLayout& layout = w.layout;
  w.Lay(text, style, boxWidth, *_fonts, _lines == LineRasteriser::GLYPH_CACHE, layout);
  if (!layout.ok) {
    _error = layout.error;
    return nullptr;
  }
  const std::string& plain = layout.rich.plain;

  // Line positions relative to the box; the bitmap is the union of the lines.
  w.lineX.resize(layout.lines.size());
  int minX = 0, maxX = 0;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const int lw = layout.lines[i].width;
    int x = 0;
    if (style.align == TextAlign::CENTER) x = (boxWidth - lw) / 2;
    if (style.align == TextAlign::RIGHT) x = boxWidth - lw;
    w.lineX[i] = x;
    if (i == 0 || x < minX) minX = x;
    if (i == 0 || x + lw > maxX) maxX = x + lw;
  }
  int offsetY = 0;
  if (style.verticalAlign == TextVerticalAlign::MIDDLE) offsetY = (boxHeight - layout.height) / 2;
  if (style.verticalAlign == TextVerticalAlign::BOTTOM) offsetY = boxHeight - layout.height;

  Image& bitmap = w.canvas;
  bitmap.Resize(std::max(1, maxX - minX), std::max(1, layout.height));
  for (std::size_t li = 0; li < layout.lines.size(); ++li) {
    const TextLine& line = layout.lines[li];
    if (line.end <= line.begin || !w.RasteriseLine(plain, line.begin, line.end)) continue;
    w.columnColours.clear();
    for (const RichTextRun& run : layout.rich.runs) {
      if (run.end <= line.begin || run.begin >= line.end) continue;
      const std::size_t from = std::max(run.begin, line.begin);
      w.columnColours.emplace_back(w.Width(plain, line.begin, from), ColorToPixel(run.color));
    }
    const int dx = w.lineX[li] - minX;
    const int dy = static_cast<int>(li) * layout.lineHeight;
    for (int y = 0; y < w.inkRows && dy + y < bitmap.Height(); ++y) {
      const std::uint8_t* src = w.ink.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w.inkWidth);
      Pixel* dst = bitmap.Row(dy + y);
      std::size_t run = 0;
      for (int x = 0; x < w.inkWidth; ++x) {
        const int bx = dx + x;
        if (bx < 0 || bx >= bitmap.Width()) continue;
        const std::uint32_t coverage = src[x];
        if (coverage == 0) continue;
        while (run + 1 < w.columnColours.size() && w.columnColours[run + 1].first <= x) ++run;
        const Pixel c = w.columnColours.empty() ? ColorToPixel(style.color) : w.columnColours[run].second;
        dst[bx] = (c & 0x00FFFFFFu) | (Mul255(coverage, PixelA(c)) << 24);
      }
    }
  }

  Slot& slot = TakeSlot();
  slot.key = _key;
  slot.hash = hash;
  slot.held = true;
  slot.bitmap.sprite.Assign(bitmap, {0, 1}, 1);
  slot.bitmap.offsetX = minX;
  slot.bitmap.offsetY = offsetY;
  slot.bitmap.lineCount = static_cast<int>(layout.lines.size());
  slot.bitmap.lastUsed = _frame;
  return &slot.bitmap;
}

// A free slot, else the one longest unused that was not drawn this frame or the last (a label that changes
// every frame then cycles through two slots), else a new one. Every bitmap handed out this frame stays put.
TextRenderer::Slot& TextRenderer::TakeSlot() {
  Slot* best = nullptr;
  for (const auto& p : _slots) {
    Slot& s = *p;
    if (!s.held) {
      best = &s;
      break;
    }
    if (s.bitmap.lastUsed + 1 < _frame && (!best || s.bitmap.lastUsed < best->bitmap.lastUsed)) best = &s;
  }
  if (!best) best = _slots.emplace_back(std::make_unique<Slot>()).get();
  return *best;
}

void TextRenderer::NextFrame() {
  ++_frame;
  if (_frame % 30 != 0) return;
  std::size_t spare = 0;
  for (auto it = _slots.begin(); it != _slots.end();) {
    Slot& s = **it;
    if (s.held && _frame - s.bitmap.lastUsed > EVICT_AFTER_FRAMES) s.held = false;
    if (!s.held && ++spare > _keptSlots) {
      it = _slots.erase(it);
    } else {
      ++it;
    }
  }
}

void TextRenderer::Reserve(std::size_t slots, std::size_t pixels, std::size_t rows) {
  constexpr std::size_t KEY = 256;   // a label's text and style
  constexpr std::size_t LINES = 16;  // lines and colour runs of one label
  _keptSlots = std::max(_keptSlots, slots);
  _slots.reserve(slots);
  while (_slots.size() < slots) _slots.push_back(std::make_unique<Slot>());
  for (const auto& slot : _slots) {
    slot->key.reserve(KEY);
    slot->bitmap.sprite.Reserve(pixels, rows);
  }
  _key.reserve(KEY);
  Work& w = *_work;
  w.canvas.Reserve(pixels);
  w.ink.reserve(pixels);
  w.tmp.reserve(KEY);
  w.row.reserve(KEY);
  w.index.reserve(KEY);
  w.lineX.reserve(LINES);
  w.columnColours.reserve(LINES);
  w.tagStack.reserve(LINES);
  w.layout.lines.reserve(LINES);
  w.layout.rich.plain.reserve(KEY);
  w.layout.rich.runs.reserve(LINES);
}

std::size_t TextRenderer::CacheSize() const {
  return static_cast<std::size_t>(
      std::count_if(_slots.begin(), _slots.end(), [](const auto& s) { return s->held; }));
}

std::size_t TextRenderer::GlyphCount() const { return _fonts->GlyphCount(); }

}  // namespace borvak
