/*
 * Lays out and draws labels, checking line breaking, alignment and the caches that keep drawing
 * cheap. Layout strips the colour tags and splits the text into lines; Label goes on to a finished
 * bitmap, which the renderer keeps in a slot and hands out by pointer. NextFrame moves time on,
 * and labels not asked for over enough frames leave the cache. Several tests draw the same text in
 * two ways and compare the bitmaps pixel by pixel, so they do not depend on stored images.
 */
#include "platform/gfx/text_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace borvak {
namespace {

// Empty text has no lines at all, but a break always opens another one, even an empty one at the
// end: "a\n" has two lines and "\n\n" three. LineCount must agree with the number of lines Layout
// returns.
TEST(TextRendererTest, CountsLinesFromBreaksAndWrapping) {
  TextRenderer text;
  TextStyle style;
  style.fontSize = 20;
  struct Case {
    const char* text;
    int boxWidth;
    bool wrap;
    int lines;
  };
  const Case cases[] = {
      {"", 200, true, 0},
      {"one line", 200, true, 1},
      {"a\nb", 200, true, 2},
      {"a\n", 200, true, 2},
      {"\n\n", 200, true, 3},
      {"the quick brown fox jumps over the lazy dog", 100, true, 5},
      {"the quick brown fox jumps over the lazy dog", 100, false, 1},
      {"the quick brown fox jumps over the lazy dog", 0, true, 1},  // no width: nothing to wrap to
      {"Supercalifragilistic", 60, true, 4},                      // a word too long for the box is cut
  };
  for (const Case& c : cases) {
    style.wrap = c.wrap;
    const TextLayout layout = text.Layout(c.text, style, c.boxWidth);
    ASSERT_TRUE(layout.ok) << layout.error;
    EXPECT_EQ(static_cast<int>(layout.lines.size()), c.lines) << c.text << " in " << c.boxWidth;
    for (const TextLine& line : layout.lines) {
      // The width limit holds just for wrapped text in a box with a width; otherwise a line may be
      // as long as it likes.
      if (c.wrap && c.boxWidth > 0) {
        EXPECT_LE(line.width, c.boxWidth) << c.text;
      }
    }
    EXPECT_EQ(text.LineCount(c.text, style, c.boxWidth), c.lines);
  }
  // Tags take no room.
  style.wrap = true;
  // The text has to wrap for the comparison to mean anything: on a single line the counts could
  // match even if the 23 characters of the tags were being measured.
  const int plain = text.LineCount("a quick brown fox", style, 70);
  EXPECT_GT(plain, 1);
  EXPECT_EQ(text.LineCount("a <color=#FF0000>quick brown</color> fox", style, 70), plain);
}

TEST(TextRendererTest, WrappedLinesDropTheSpaceAtTheBreak) {
  TextRenderer text;
  TextStyle style;
  style.fontSize = 20;
  const TextLayout layout = text.Layout("aaaa bbbb", style, 60);
  ASSERT_EQ(layout.lines.size(), 2u);
  // begin and end are offsets into the text without tags, end being one past the last character.
  // Here the lines are 0 to 4 and 5 to 9, so the space at offset 4 belongs to neither.
  EXPECT_EQ(layout.rich.plain.substr(layout.lines[0].begin, layout.lines[0].end - layout.lines[0].begin), "aaaa");
  EXPECT_EQ(layout.rich.plain.substr(layout.lines[1].begin, layout.lines[1].end - layout.lines[1].begin), "bbbb");
}

// The reveal keeps every visible letter where the full line puts it, and shows nothing of the hidden rest.
TEST(TextRendererTest, HiddenRestKeepsTheLayout) {
  TextRenderer text;
  TextStyle style;
  style.fontSize = 18;
  style.align = TextAlign::CENTER;
  style.verticalAlign = TextVerticalAlign::MIDDLE;
  const std::string full = "Hello there, traveller";
  const std::string partial = "Hello t<color=#00000000>here, traveller</color>";
  const TextBitmap* a = text.Label(full, style, 120, 80);
  ASSERT_NE(a, nullptr) << text.Error();
  // Label returns a pointer to a bitmap the renderer owns, so the first result is copied to keep
  // it independent of what the next call does to the cache.
  const TextBitmap fullCopy = *a;
  const TextBitmap* b = text.Label(partial, style, 120, 80);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->lineCount, fullCopy.lineCount);
  EXPECT_EQ(b->lineCount, 2);
  // Centred text would move if the hidden letters were left out of the measuring, so equal offsets
  // and sizes show that they still count.
  EXPECT_EQ(b->offsetX, fullCopy.offsetX);
  EXPECT_EQ(b->offsetY, fullCopy.offsetY);
  ASSERT_EQ(b->sprite.Width(), fullCopy.sprite.Width());
  ASSERT_EQ(b->sprite.Height(), fullCopy.sprite.Height());
  int visible = 0, hiddenLine = 0;
  // The label has two lines, so the rows from half its height down belong to the second one.
  const int lineHeight = fullCopy.sprite.Height() / 2;
  for (int y = 0; y < b->sprite.Height(); ++y) {
    for (int x = 0; x < b->sprite.Width(); ++x) {
      const Pixel p = b->sprite.Pixels().At(x, y);
      // The comparison runs one way: a pixel that shows must match the full label, while one that
      // is clear here may be lit there. The count of visible pixels below keeps an empty bitmap
      // from passing.
      if (PixelA(p) == 0) continue;
      ++visible;
      EXPECT_EQ(p, fullCopy.sprite.Pixels().At(x, y)) << x << "," << y;  // where it shows, it is the same
      if (y >= lineHeight) ++hiddenLine;
    }
  }
  EXPECT_GT(visible, 20);
  EXPECT_EQ(hiddenLine, 0);  // "traveller" is wholly hidden
}

TEST(TextRendererTest, CachesUnchangedLabelsAndDropsUnusedOnes) {
  TextRenderer text;
  TextStyle style;
  const TextBitmap* first = text.Label("Score 10", style, 200, 40);
  ASSERT_NE(first, nullptr);
  // The same pointer, not just an equal bitmap, shows that nothing was drawn again.
  EXPECT_EQ(text.Label("Score 10", style, 200, 40), first);
  style.color = Color::Red();
  EXPECT_NE(text.Label("Score 10", style, 200, 40), first);  // another colour is another bitmap
  EXPECT_EQ(text.CacheSize(), 2u);
  // Empty text gives null without being an error, so a caller has to check the pointer before
  // using it.
  EXPECT_EQ(text.Label("", style, 200, 40), nullptr);
  // This advances 31 frames past the limit without asking for a label, so both bitmaps age out;
  // the pointer in first is not used after it.
  for (std::uint64_t i = 0; i <= TextRenderer::EVICT_AFTER_FRAMES + 30; ++i) text.NextFrame();
  EXPECT_EQ(text.CacheSize(), 0u);
}

// A label put together from cached glyphs is the label SDL_ttf draws line by line, pixel for pixel.
TEST(TextRendererTest, GlyphCompositedLabelsMatchWholeLineRendering) {
  struct Case {
    const char* name;
    const char* text;
    int fontSize;
    bool bold;
    TextAlign align;
    TextVerticalAlign verticalAlign;
    int boxWidth;
    bool composed;  // drawn from the glyph cache (else through SDL_ttf: text the shaper changes)
  };
  // The cases pick text where placing single glyphs could drift from drawing a whole line: letter
  // pairs such as AV and To that fonts often set closer, colour changes within a line, a word cut
  // in the middle, and characters outside ASCII. The combining mark has to merge with the letter
  // before it, so that label must leave the glyph cache empty.
  const Case cases[] = {
      {"plain", "Score 012,345", 32, true, TextAlign::LEFT, TextVerticalAlign::TOP, 260, true},
      {"colour tag", "Hi <color=#FF4040>red</color> and <color=#40FF4080>half</color>", 22, false,
       TextAlign::RIGHT, TextVerticalAlign::BOTTOM, 300, true},
      {"wrapped", "The quick brown fox jumps over the lazy dog. AVA To, Yes!", 18, false, TextAlign::CENTER,
       TextVerticalAlign::MIDDLE, 120, true},
      {"cut word", "Supercalifragilistic", 24, false, TextAlign::LEFT, TextVerticalAlign::TOP, 60, true},
      {"accents and breaks", "Stra\u00dfe \u00fcber \u00c9lan\n\u043f\u0440\u0438\u0432\u0435\u0442 jQy|", 40,
       false, TextAlign::CENTER, TextVerticalAlign::TOP, 400, true},
      {"glyph outside the font", "x\u6f22\u5b57y", 20, false, TextAlign::LEFT, TextVerticalAlign::TOP, 200, true},
      {"combining mark", "x\u0301y", 20, false, TextAlign::LEFT, TextVerticalAlign::TOP, 200, false},
      {"tiny", "tiny, 0123456789 ,.;:!?", 9, false, TextAlign::LEFT, TextVerticalAlign::TOP, 300, true},
  };
  for (const Case& c : cases) {
    // Both renderers are new for each case, so GlyphCount tells how this one label was drawn.
    TextRenderer glyphs(LineRasteriser::GLYPH_CACHE);
    TextRenderer lines(LineRasteriser::WHOLE_LINES);
    TextStyle style;
    style.fontSize = c.fontSize;
    style.bold = c.bold;
    style.color = Color{1, 0.9f, 0.3f, 1};
    style.align = c.align;
    style.verticalAlign = c.verticalAlign;
    const TextBitmap* got = glyphs.Label(c.text, style, c.boxWidth, 200);
    const TextBitmap* want = lines.Label(c.text, style, c.boxWidth, 200);
    ASSERT_NE(want, nullptr) << c.name << ": " << lines.Error();
    ASSERT_NE(got, nullptr) << c.name << ": " << glyphs.Error();
    EXPECT_EQ(glyphs.GlyphCount() > 0, c.composed) << c.name;
    EXPECT_EQ(lines.GlyphCount(), 0u) << c.name;
    EXPECT_EQ(got->lineCount, want->lineCount) << c.name;
    EXPECT_EQ(got->offsetX, want->offsetX) << c.name;
    EXPECT_EQ(got->offsetY, want->offsetY) << c.name;
    ASSERT_EQ(got->sprite.Width(), want->sprite.Width()) << c.name;
    ASSERT_EQ(got->sprite.Height(), want->sprite.Height()) << c.name;
    // Differences are counted and reported once, rather than with a failure for each pixel.
    int off = 0;
    for (int y = 0; y < want->sprite.Height(); ++y) {
      for (int x = 0; x < want->sprite.Width(); ++x) off += got->sprite.Pixels().At(x, y) != want->sprite.Pixels().At(x, y);
    }
    EXPECT_EQ(off, 0) << c.name;
    EXPECT_EQ(glyphs.Label("", style, c.boxWidth, 200), nullptr);
  }
}

// A score counting up every frame: each new text is drawn into a reused slot, no new glyph is rasterised
// once the digits have all been seen, and a label that does not change keeps its bitmap.
TEST(TextRendererTest, ChangingTextReusesTheCache) {
  TextRenderer text;
  TextStyle style;
  style.fontSize = 32;
  const TextBitmap* title = nullptr;
  std::size_t glyphsAfterDigits = 0, mostSlots = 0;
  for (int frame = 0; frame < 600; ++frame) {
    // Steps of 7 bring in all ten digits by frame 8 (0, 7, 14, 21, 28, 35, 42, 49, 56), so the
    // glyph count taken at frame 20 must already be final.
    const std::string score = "Score " + std::to_string(frame * 7);
    ASSERT_NE(text.Label(score, style, 300, 40), nullptr);
    const TextBitmap* t = text.Label("WAVE 20", style, 300, 40);
    ASSERT_NE(t, nullptr);
    if (frame == 0) title = t;
    EXPECT_EQ(t, title) << frame;
    if (frame == 20) glyphsAfterDigits = text.GlyphCount();
    // The peak is tracked because a count taken at the end would miss slots that came and went.
    // Some 600 different scores have to share at most four slots with the title, so an old score's
    // bitmap is soon overwritten.
    mostSlots = std::max(mostSlots, text.SlotCount());
    text.NextFrame();
  }
  EXPECT_EQ(text.GlyphCount(), glyphsAfterDigits);
  EXPECT_LE(mostSlots, 4u);
  EXPECT_LE(text.CacheSize(), text.SlotCount());
}

// Slots reserved ahead are never freed as the cache ages (more of them than it keeps otherwise), and a label
// drawn into one is the same bitmap as one drawn by a renderer without them.
TEST(TextRendererTest, ReservedSlotsStayAndDrawTheSame) {
  constexpr std::size_t SLOTS = 12;
  TextRenderer reserved, plain;
  // The area matches the 300 x 40 box the labels below are given.
  reserved.Reserve(SLOTS, 300 * 40, 64);
  EXPECT_EQ(reserved.SlotCount(), SLOTS);
  TextStyle style;
  style.fontSize = 28;
  style.align = TextAlign::CENTER;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < SLOTS; ++i) {
      // Round 0 ends in 0 to 77 and round 1 in 100 to 177, so no text comes back and the second
      // round must draw into slots that held other labels.
      const std::string text = (i % 3 == 0 ? "WAVE " : "<color=#ff0000>+</color>") + std::to_string(round * 100 + i * 7);
      const TextBitmap* a = reserved.Label(text, style, 300, 40);
      const TextBitmap* b = plain.Label(text, style, 300, 40);
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(a->sprite.Pixels(), b->sprite.Pixels()) << text;
      // The premultiplied pixels, the opaque flag and the runs describe the same image in other
      // forms. They must be renewed along with the pixels when a slot is drawn again, or the
      // sprite would carry data from its former label.
      EXPECT_EQ(a->sprite.Premultiplied(), b->sprite.Premultiplied()) << text;
      EXPECT_EQ(a->sprite.FullyOpaque(), b->sprite.FullyOpaque()) << text;
      // Given both end iterators, std::equal also returns false when the rows have different
      // numbers of runs, and does not read past the shorter one.
      for (int y = 0; y < a->sprite.Height(); ++y)
        ASSERT_TRUE(std::equal(a->sprite.RunsBegin(y), a->sprite.RunsEnd(y), b->sprite.RunsBegin(y), b->sprite.RunsEnd(y),
                               [](const SpriteRun& p, const SpriteRun& q) {
                                 return p.x0 == q.x0 && p.x1 == q.x1 && p.opaque == q.opaque;
                               }))
            << text << " row " << y;
      EXPECT_EQ(a->offsetX, b->offsetX);
      EXPECT_EQ(a->offsetY, b->offsetY);
    }
    // Long enough unused for every label to age out.
    for (int frame = 0; frame < 300; ++frame) {
      reserved.NextFrame();
      plain.NextFrame();
    }
    EXPECT_EQ(reserved.SlotCount(), SLOTS) << round;
    // The renderer without a reserve must have shrunk, which proves that the wait was long enough
    // for slots to be freed and that the steady count above is due to Reserve.
    EXPECT_LT(plain.SlotCount(), SLOTS) << round;
  }
}

}  // namespace
}  // namespace borvak
