#include "platform/gfx/text_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/font_library.h"

namespace borvak {
namespace {

int TextWidth(TTF_Font* font, const std::string& plain, std::size_t begin, std::size_t end, std::string& tmp) {
  if (end <= begin) return 0;
  tmp.assign(plain, begin, end - begin);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, tmp.c_str(), &w, &h) != 0) return 0;
  return w;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t NextCodePoint(const std::string& s, std::size_t i) {
  ++i;
  while (i < s.size() && IsContinuation(s[i])) ++i;
  return i;
}

// Greedy word wrap of plain[begin, end) (no '\n' inside) into lines no wider than maxWidth.
void WrapParagraph(TTF_Font* font, const std::string& plain, std::size_t begin, std::size_t end, int maxWidth,
                   std::vector<TextLine>& out, std::string& tmp) {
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
    if (lineEnd == lineStart || TextWidth(font, plain, lineStart, we, tmp) <= maxWidth) {
      if (TextWidth(font, plain, lineStart, we, tmp) <= maxWidth) {
        lineEnd = we;
        i = we;
        continue;
      }
      // Alone on its line and still too wide: cut it where it stops fitting, at least one character.
      std::size_t cut = NextCodePoint(plain, ws);
      while (cut < we) {
        const std::size_t next = NextCodePoint(plain, cut);
        if (TextWidth(font, plain, lineStart, next, tmp) > maxWidth) break;
        cut = next;
      }
      out.push_back({lineStart, cut, TextWidth(font, plain, lineStart, cut, tmp)});
      lineStart = lineEnd = i = cut;
      continue;
    }
    out.push_back({lineStart, lineEnd, TextWidth(font, plain, lineStart, lineEnd, tmp)});
    lineStart = lineEnd = i = ws;  // the spaces at the break are dropped
  }
  // The last line keeps trailing spaces, like an unwrapped one, so a line being typed does not jump.
  out.push_back({lineStart, end, TextWidth(font, plain, lineStart, end, tmp)});
}

void AppendRaw(std::string& key, const void* p, std::size_t n) { key.append(static_cast<const char*>(p), n); }

}  // namespace

TextRenderer::TextRenderer() : _fonts(std::make_unique<FontLibrary>()) {}
TextRenderer::~TextRenderer() = default;

TextRenderer& TextRenderer::Shared() {
  static TextRenderer shared;
  return shared;
}

TextLayout TextRenderer::Layout(std::string_view text, const TextStyle& style, int boxWidth) {
  TextLayout layout;
  layout.rich = RichTextParser::Parse(text, style.color);
  const int size = std::clamp(style.fontSize, MIN_FONT_SIZE, MAX_FONT_SIZE);
  TTF_Font* font = _fonts->Get(size, style.bold);
  if (!font) {
    layout.error = _fonts->Error();
    _error = layout.error;
    return layout;
  }
  layout.ok = true;
  layout.lineHeight = TTF_FontLineSkip(font);
  const std::string& plain = layout.rich.plain;
  if (plain.empty()) return layout;
  std::string tmp;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = plain.find('\n', start);
    const std::size_t end = nl == std::string::npos ? plain.size() : nl;
    if (style.wrap && boxWidth > 0) {
      WrapParagraph(font, plain, start, end, boxWidth, layout.lines, tmp);
    } else {
      layout.lines.push_back({start, end, TextWidth(font, plain, start, end, tmp)});
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  for (const TextLine& l : layout.lines) layout.width = std::max(layout.width, l.width);
  layout.height = static_cast<int>(layout.lines.size()) * layout.lineHeight;
  return layout;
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
  auto found = _cache.find(_key);
  if (found != _cache.end()) {
    found->second.lastUsed = _frame;
    return &found->second;
  }

  TextLayout layout = Layout(text, style, boxWidth);
  if (!layout.ok) return nullptr;
  TTF_Font* font = _fonts->Get(std::clamp(style.fontSize, MIN_FONT_SIZE, MAX_FONT_SIZE), style.bold);
  const std::string& plain = layout.rich.plain;

  // Line positions relative to the box; the bitmap is the union of the lines.
  std::vector<int> lineX(layout.lines.size());
  int minX = 0, maxX = 0;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const int w = layout.lines[i].width;
    int x = 0;
    if (style.align == TextAlign::CENTER) x = (boxWidth - w) / 2;
    if (style.align == TextAlign::RIGHT) x = boxWidth - w;
    lineX[i] = x;
    if (i == 0 || x < minX) minX = x;
    if (i == 0 || x + w > maxX) maxX = x + w;
  }
  int offsetY = 0;
  if (style.verticalAlign == TextVerticalAlign::MIDDLE) offsetY = (boxHeight - layout.height) / 2;
  if (style.verticalAlign == TextVerticalAlign::BOTTOM) offsetY = boxHeight - layout.height;

  Image bitmap(std::max(1, maxX - minX), std::max(1, layout.height));
  std::string lineText, tmp;
  std::vector<std::pair<int, Pixel>> columnColours;  // from this x on, this colour
  for (std::size_t li = 0; li < layout.lines.size(); ++li) {
    const TextLine& line = layout.lines[li];
    if (line.end <= line.begin) continue;
    lineText.assign(plain, line.begin, line.end - line.begin);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, lineText.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;  // a line of only zero-width characters
    columnColours.clear();
    for (const RichTextRun& run : layout.rich.runs) {
      if (run.end <= line.begin || run.begin >= line.end) continue;
      const std::size_t from = std::max(run.begin, line.begin);
      columnColours.emplace_back(TextWidth(font, plain, line.begin, from, tmp), ColorToPixel(run.color));
    }
    SDL_LockSurface(s);
    const SDL_PixelFormat* f = s->format;
    const int dx = lineX[li] - minX;
    const int dy = static_cast<int>(li) * layout.lineHeight;
    for (int y = 0; y < s->h && dy + y < bitmap.Height(); ++y) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
      Pixel* dst = bitmap.Row(dy + y);
      std::size_t run = 0;
      for (int x = 0; x < s->w; ++x) {
        const int bx = dx + x;
        if (bx < 0 || bx >= bitmap.Width()) continue;
        const std::uint32_t coverage = (src[x] & f->Amask) >> f->Ashift;
        if (coverage == 0) continue;
        while (run + 1 < columnColours.size() && columnColours[run + 1].first <= x) ++run;
        const Pixel c = columnColours.empty() ? ColorToPixel(style.color) : columnColours[run].second;
        dst[bx] = (c & 0x00FFFFFFu) | (Mul255(coverage, PixelA(c)) << 24);
      }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }

  TextBitmap entry;
  entry.sprite = Sprite(std::move(bitmap), {0, 1}, 1);
  entry.offsetX = minX;
  entry.offsetY = offsetY;
  entry.lineCount = static_cast<int>(layout.lines.size());
  entry.lastUsed = _frame;
  auto [it, inserted] = _cache.emplace(_key, std::move(entry));
  return &it->second;
}

void TextRenderer::NextFrame() {
  ++_frame;
  // A revealing dialogue line makes a new entry every frame; sweep now and then, not every frame.
  if (_frame % 30 != 0 && _cache.size() < 2048) return;
  for (auto it = _cache.begin(); it != _cache.end();) {
    if (_frame - it->second.lastUsed > EVICT_AFTER_FRAMES) {
      it = _cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace borvak
