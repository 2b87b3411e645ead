#include "platform/ui/ui_text.h"

#include "ui_fixture.h"

namespace borvak::testing {
namespace {

class UiTextTest : public UiTest {};

TEST_F(UiTextTest, LineCountLaysOutTheCurrentTextInTheRectanglesWidth) {
  Entity* e = Box("Label", {0, 0, 1000, 100}, nullptr, false);
  auto* label = e->AddComponent<UiText>();
  label->fontSize = 20;
  label->text = "one two three four five six seven eight";
  auto* rect = e->GetComponent<UiRect>();
  rect->sizeDelta.x = 540;
  EXPECT_EQ(label->LineCount(), 1);
  rect->sizeDelta.x = 60;
  const int narrow = label->LineCount();
  EXPECT_GE(narrow, 4);
  label->wrap = false;
  EXPECT_EQ(label->LineCount(), 1);
  label->wrap = true;

  label->text = "<color=#FF0000FF>a</color>\nb\n";
  EXPECT_EQ(label->LineCount(), 3);  // colour tags take no room; a trailing break starts a line
  label->text.clear();
  EXPECT_EQ(label->LineCount(), 0);

  // Stretched with its parent, the label rewraps when the parent's width changes.
  Entity* panel = Box("Panel", {0, 0, 540, 200}, nullptr, false);
  Entity* inner = W().CreateEntity("Inner", panel);
  auto* stretched = inner->AddComponent<UiText>();
  stretched->fontSize = 20;
  stretched->text = "one two three four five six seven eight";
  EXPECT_EQ(stretched->LineCount(), 1);
  panel->GetComponent<UiRect>()->sizeDelta.x = 60;
  EXPECT_EQ(stretched->LineCount(), narrow);
}

}  // namespace
}  // namespace borvak::testing
