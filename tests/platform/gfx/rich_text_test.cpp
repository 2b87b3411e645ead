#include "platform/gfx/rich_text.h"

#include <gtest/gtest.h>

namespace borvak {
namespace {

constexpr Color BASE{0.2f, 0.4f, 0.6f, 0.5f};

struct Piece {
  std::string text;
  Color color;
};

std::vector<Piece> Pieces(const RichText& r) {
  std::vector<Piece> out;
  for (const RichTextRun& run : r.runs) out.push_back({r.plain.substr(run.begin, run.end - run.begin), run.color});
  return out;
}

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
  struct Case {
    const char* text;
    std::vector<Piece> expected;
  };
  const Color red{1, 0, 0, 0.5f};  // the tag's alpha (1) times the base alpha
  const Case cases[] = {
      {"plain", {{"plain", BASE}}},
      {"a<color=#FF0000>b</color>c", {{"a", BASE}, {"b", red}, {"c", BASE}}},
      {"<color=#ff0000FF>b", {{"b", red}}},  // unclosed: runs to the end
      {"<COLOR=\"#FF0000\">b</COLOR>", {{"b", red}}},
      // The letter-by-letter reveal: the hidden rest keeps its characters at zero alpha.
      {"Hel<color=#00000000>lo</color>", {{"Hel", BASE}, {"lo", Color{0, 0, 0, 0}}}},
      // Nesting: the inner colour, then back to the outer one.
      {"<color=#FF0000>a<color=#0000FF80>b</color>c</color>",
       {{"a", red}, {"b", Color{0, 0, 1, (128 / 255.0f) * 0.5f}}, {"c", red}}},
      // Not tags: kept as text.
      {"a < b </color> <color=red> <color=#12345>", {{"a < b </color> <color=red> <color=#12345>", BASE}}},
      {"<color=#FF0000></color>", {}},
  };
  // Parsing into storage left over from the case before must give the same as parsing afresh.
  RichText reused;
  std::vector<Color> stack;
  for (const Case& c : cases) {
    const std::vector<Piece> got = Pieces(RichTextParser::Parse(c.text, BASE));
    RichTextParser::Parse(c.text, BASE, reused, stack);
    const std::vector<Piece> again = Pieces(reused);
    ASSERT_EQ(again.size(), got.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(again[i].text, got[i].text) << c.text;
      EXPECT_EQ(again[i].color, got[i].color) << c.text;
    }
    ASSERT_EQ(got.size(), c.expected.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.expected[i].text) << c.text;
      EXPECT_NEAR(got[i].color.r, c.expected[i].color.r, 1e-6f) << c.text;
      EXPECT_NEAR(got[i].color.g, c.expected[i].color.g, 1e-6f) << c.text;
      EXPECT_NEAR(got[i].color.b, c.expected[i].color.b, 1e-6f) << c.text;
      EXPECT_NEAR(got[i].color.a, c.expected[i].color.a, 1e-6f) << c.text;
    }
  }
}

}  // namespace
}  // namespace borvak
