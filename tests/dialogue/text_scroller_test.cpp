// The system log: the device macros, how many lines the label holds, the circle of lines with fresh time
// stamps at their own pace, and the entries pushed off the top.
#include "dialogue/text_scroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_fixture.h"
#include "platform/device.h"
#include "platform/gfx/text_renderer.h"
#include "platform/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace borvak {
namespace {

using level_test::FRAME;

// A device with a different value in each field, so a macro that reads the wrong field shows up in
// the expected text. The battery level 0.5 is exact in binary and prints without rounding noise.
DeviceInfo KnownDevice() {
  DeviceInfo d;
  d.graphicsDeviceName = "amdgpu";
  d.model = "Desk 7";
  d.name = "hangar";
  d.batteryLevel = 0.5f;
  d.processorType = "Quick CPU";
  d.processorFrequencyMhz = 3200;
  d.processorCount = 8;
  d.operatingSystem = "Linux 6.1";
  d.systemMemoryMb = 16000;
  d.graphicsMemoryMb = 4096;
  return d;
}

TEST(TextScrollerMacros, EveryMacroBecomesTheDevicesValueOrUnknown) {
  struct Case {
    const char* line;
    const char* known;    // on a device that answers everything
    const char* unknown;  // on one that answers nothing
  } cases[] = {
      {"gpu #GRAPHICS", "gpu amdgpu", "gpu unknown"},
      {"model #DEVICE", "model Desk 7", "model unknown"},
      {"host #NAME", "host hangar", "host unknown"},
      {"power #BATTERY", "power 0.5", "power unknown"},
      {"cpu #PROCESSOR x#PROCCOUNT", "cpu Quick CPU x8", "cpu unknown xunknown"},
      {"#OS", "Linux 6.1", "unknown"},
      {"#FREQUENCY MHz", "3200 MHz", "unknown MHz"},
      {"#RAM MB, #VRAM MB", "16000 MB, 4096 MB", "unknown MB, unknown MB"},
      {"#RAM#RAM", "1600016000", "unknownunknown"},
      {"# nothing #CPU", "# nothing #CPU", "# nothing #CPU"},
  };
  // Each row is run twice: against the device above and against a default DeviceInfo, whose fields
  // must all read as unknown. The rows also cover macros that share a beginning (#PROCESSOR and
  // #PROCCOUNT), macros with nothing between them, and #CPU, which is no macro and stays as
  // written.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(TextScroller::ReplaceMacros(c.line, KnownDevice()), c.known);
    EXPECT_EQ(TextScroller::ReplaceMacros(c.line, DeviceInfo{}), c.unknown);
  }
  // A value is shown as it is, never read for macros of its own.
  DeviceInfo odd = KnownDevice();
  odd.name = "#RAM";
  EXPECT_EQ(TextScroller::ReplaceMacros("host #NAME", odd), "host #RAM");
  // An empty answer is no answer; a battery level outside 0..1 neither.
  odd.model = "";
  odd.batteryLevel = 1.5f;
  EXPECT_EQ(TextScroller::ReplaceMacros("#DEVICE #BATTERY", odd), "unknown unknown");
}

TEST(TextScrollerEntries, StampsTakeEightCharactersAndTheOldestEntryGoesByItsLineBreak) {
  std::string sb;
  // The time is rounded to three decimals and padded to eight characters: 3.14159 becomes "
  // 3.142".
  TextScroller::AppendLineToBuilder(sb, 3.14159, "boot");
  EXPECT_EQ(sb, "[   3.142] boot\n");
  // Past 9999.999 s the stamp is wider than eight characters: the next entry must survive the removal.
  sb.clear();
  // 12345.6789 is written as 12345.679, nine characters. Removing a fixed number of characters
  // would leave a piece of this entry in front of the next one.
  TextScroller::AppendLineToBuilder(sb, 12345.6789, "old");
  TextScroller::AppendLineToBuilder(sb, 12346.0, "new");
  TextScroller::RemoveOldestEntry(sb);
  EXPECT_EQ(sb, "[12346.000] new\n");
}

class TextScrollerTest : public level_test::LevelTest {
 protected:
  // A scroller on a label exactly `rows` lines high.
  TextScroller* Make(const std::string& lines, int rows, float lineTime, float randLineTime = 0) {
    // Qualified because this class's own Make hides the one inherited from LevelTest.
    Entity* canvas = LevelTest::Make("Canvas");
    canvas->AddComponent<Canvas>();
    Entity* e = LevelTest::Make("Log", "", canvas);
    // The entity stays inactive until the label, its size and the scroller's fields are set, so
    // the scroller starts with its final values.
    e->SetActive(false);
    auto* rect = e->AddComponent<UiRect>();
    label = e->AddComponent<UiText>();
    label->fontSize = 20;
    label->wrap = false;
    // The line height is measured with the label's own style, so the test does not depend on the
    // font's metrics. Half a line is added as slack: at a height of 24, five rows give 132, which
    // still holds five whole lines but not six.
    const int lineHeight = TextRenderer::Shared().Layout("0", label->Style(), 0).lineHeight;
    rect->sizeDelta = {400, static_cast<float>(rows * lineHeight + lineHeight / 2)};
    auto* ts = e->AddComponent<TextScroller>();
    ts->lines = lines;
    ts->lineTime = lineTime;
    ts->randLineTime = randLineTime;
    e->SetActive(true);
    return ts;
  }
  // The label's entries without their stamps, and the stamps.
  std::vector<std::string> Entries() const {
    // Skips eleven characters per entry: the bracket, eight for the stamp, the closing bracket and
    // a space. This needs stamps below 10000 s and a line break after every entry, the last one
    // included.
    std::vector<std::string> out;
    for (std::size_t at = 0; at < label->text.size();) {
      const std::size_t end = label->text.find('\n', at);
      out.push_back(label->text.substr(at + 11, end - at - 11));  // after "[   3.142] "
      at = end + 1;
    }
    return out;
  }
  std::vector<double> Stamps() const {
    std::vector<double> out;
    // Reads the eight characters after the opening bracket. stod skips the padding spaces.
    for (std::size_t at = 0; at < label->text.size(); at = label->text.find('\n', at) + 1)
      out.push_back(std::stod(label->text.substr(at + 1, 8)));
    return out;
  }
  UiText* label = nullptr;
};

TEST_F(TextScrollerTest, ThreeLinesOnAFiveLineLabelFillItThenKeepScrollingWithFreshStamps) {
  TextScroller* ts = Make("one\ntwo\nthree", 5, 0.5f);
  Frames();
  EXPECT_EQ(ts->FitLines(), 5);
  using V = std::vector<std::string>;
  EXPECT_EQ(Entries(), V{"one"});
  // Entries come at about 0, 0.5, 1, 1.5 and 2 s, so five are there after 2.25 s. Stopping midway
  // between two entries keeps frame rounding from changing the count. The next half second brings
  // the sixth and pushes out the first "one".
  Seconds(2.25);
  EXPECT_EQ(Entries(), (V{"one", "two", "three", "one", "two"}));
  const std::vector<double> filled = Stamps();
  // An entry can only appear on a frame, so a gap may be off by one frame, plus the rounding of
  // the stamps to milliseconds.
  for (std::size_t i = 1; i < filled.size(); ++i) EXPECT_NEAR(filled[i] - filled[i - 1], 0.5, FRAME + 1e-3);
  Seconds(0.5);
  EXPECT_EQ(Entries(), (V{"two", "three", "one", "two", "three"}));
  Seconds(0.5);
  EXPECT_EQ(Entries(), (V{"three", "one", "two", "three", "one"}));
  EXPECT_NEAR(Stamps().back(), Stamps()[3] + 0.5, FRAME + 1e-3);
  EXPECT_GT(Stamps().back(), filled.back());
}

TEST_F(TextScrollerTest, EachWaitIsTheLineTimePlusARandomShareOfRandLineTime) {
  Random::Seed(3);
  // Waits lie between 0.2 and 0.5 s. Even the longest would give about 16 entries in 8 s, and the
  // average of 0.35 s gives about 23, which fit on forty rows without being pushed off.
  Make("a\nb", 40, 0.2f, 0.3f);
  Seconds(8);
  const std::vector<double> stamps = Stamps();
  ASSERT_GT(stamps.size(), 15u);
  // Both start outside the possible range of waits, so the first gap replaces them.
  double shortest = 1, longest = 0;
  for (std::size_t i = 1; i < stamps.size(); ++i) {
    const double gap = stamps[i] - stamps[i - 1];
    shortest = std::min(shortest, gap);
    longest = std::max(longest, gap);
  }
  EXPECT_GE(shortest, 0.2 - 1e-3);
  EXPECT_LE(longest, 0.5 + FRAME + 1e-3);
  EXPECT_GT(longest - shortest, 0.1) << "the waits do not vary";
}

TEST_F(TextScrollerTest, WithoutLinesItScrollsEmptyEntries) {
  TextScroller* ts = Make("", 3, 0.25f);
  // Empty text counts as one empty line, so the circle always has an entry to show. In 1.5 s more
  // than three are written, and the label keeps three.
  EXPECT_EQ(ts->Lines(), std::vector<std::string>{""});
  Seconds(1.5);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"", "", ""}));
}

}  // namespace
}  // namespace borvak
