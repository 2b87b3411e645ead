#include "platform/ui/navigation_panel.h"

#include <string>
#include <variant>

#include "platform/gfx/draw_list.h"
#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace borvak::testing {
namespace {

class NavigationPanelTest : public UiTest {
 protected:
  // A full-screen panel, inactive until opened so its fields are set before its enable hook.
  Entity* Panel(const std::string& name, Entity* first = nullptr) {
    Entity* p = Box(name, {0, 0, SCREEN_W, SCREEN_H}, nullptr, false);
    p->SetActive(false);
    p->AddComponent<NavigationPanel>()->firstSelected = first;
    return p;
  }
  std::string Selected() const {
    Entity* e = eventSystem->Selected();
    return e ? e->name : "-";
  }
  std::string Step(float vertical, float horizontal = 0, bool submit = false) {
    Input::SetVerticalAxis(vertical);
    Input::SetHorizontalAxis(horizontal);
    Input::SetSubmit(submit);
    Frames(1);
    Input::SetVerticalAxis(0);
    Input::SetHorizontalAxis(0);
    Input::SetSubmit(false);
    Frames(1);
    return Selected();
  }
  // How many outline pieces of this colour the interface draws.
  int Outlines(Color c) {
    DrawList list;
    UiLayer::Build(list);
    int n = 0;
    for (const DrawList::Item* item : list.Sorted())
      if (const auto* d = std::get_if<ImageDraw>(item); d && !d->sprite && d->tint == c) ++n;
    return n;
  }
};

TEST_F(NavigationPanelTest, OpeningAPanelSelectsItsFirstElementAndHandsTheKeysToTheInterface) {
  Entity* main = Panel("Main");
  Button* off = ButtonBox("Off", {100, 700, 200, 60}, nullptr, main);
  off->interactable = false;
  ButtonBox("Story", {100, 600, 200, 60}, nullptr, main);
  ButtonBox("Arcade", {100, 500, 200, 60}, nullptr, main);
  Entity* arcade = Panel("Arcade");
  Button* river = ButtonBox("River", {100, 300, 200, 60}, nullptr, arcade);
  arcade->GetComponent<NavigationPanel>()->firstSelected = river->GetEntity();
  ButtonBox("Jungle", {100, 400, 200, 60}, nullptr, arcade);

  EXPECT_FALSE(EventSystem::NavigationActive());  // a level: keys stay gestures
  main->SetActive(true);
  EXPECT_TRUE(EventSystem::NavigationActive());
  Frames(1);
  EXPECT_EQ(Selected(), "Story");  // the first that can be selected, in drawing order
  EXPECT_EQ(Step(-1), "Arcade");

  // The way an Enabler switches panels: the new one is shown first, then the old one hidden.
  arcade->SetActive(true);
  main->SetActive(false);
  Frames(1);
  EXPECT_EQ(Selected(), "River");  // the panel's own first choice
  arcade->SetActive(false);
  EXPECT_FALSE(EventSystem::NavigationActive());
}

TEST_F(NavigationPanelTest, ASelectionThatGoesAwayFallsBackToThePanelsFirst) {
  Entity* main = Panel("Main");
  ButtonBox("Story", {100, 600, 200, 60}, nullptr, main);
  Button* quit = ButtonBox("Quit", {100, 500, 200, 60}, nullptr, main);
  main->SetActive(true);
  Frames(1);
  EXPECT_EQ(Step(-1), "Quit");
  quit->GetEntity()->SetActive(false);
  Frames(1);
  EXPECT_EQ(Selected(), "Story");
  eventSystem->SetSelected(nullptr);
  Frames(1);
  EXPECT_EQ(Selected(), "Story");
}

TEST_F(NavigationPanelTest, SidewaysStepsStayInTheirRowAndMoveASelectedSlider) {
  Entity* panel = Panel("Panel");
  ButtonBox("Left", {20, 500, 100, 60}, nullptr, panel);
  ButtonBox("Middle", {200, 510, 100, 60}, nullptr, panel);
  ButtonBox("Right", {400, 490, 100, 60}, nullptr, panel);
  ButtonBox("BelowRight", {230, 420, 100, 60}, nullptr, panel);  // nearer than Right, but another row
  auto* slider = Box("Volume", {100, 200, 300, 40}, panel)->AddComponent<Slider>();
  slider->value = 0.5f;
  panel->GetComponent<NavigationPanel>()->firstSelected = Entity::Find("Left");
  panel->SetActive(true);
  Frames(1);
  EXPECT_EQ(Step(0, 1), "Middle");
  EXPECT_EQ(Step(0, 1), "Right");
  EXPECT_EQ(Step(0, 1), "Right");  // the row ends here
  EXPECT_EQ(Step(0, -1), "Middle");

  eventSystem->SetSelected(slider->GetEntity());
  Frames(1);
  EXPECT_EQ(Step(0, 1), "Volume");
  EXPECT_FLOAT_EQ(slider->value, 0.6f);
  Step(0, -1);
  Step(0, -1);
  EXPECT_FLOAT_EQ(slider->value, 0.4f);
}

TEST_F(NavigationPanelTest, SubmitPressesTheSelectedButtonButNotInTheFrameItWasSelected) {
  int clicks = 0;
  Entity* panel = Panel("Panel");
  ButtonBox("Go", {100, 500, 200, 60}, &clicks, panel);
  panel->SetActive(true);
  Input::SetSubmit(true);  // the same frame the panel takes its first selection
  Frames(1);
  Input::SetSubmit(false);
  EXPECT_EQ(clicks, 0);
  Step(0, 0, true);
  EXPECT_EQ(clicks, 1);
}

// A statistics sheet over a level: the level's pause button stays on screen above it.
TEST_F(NavigationPanelTest, OnlyTheOpenPanelsOwnElementsTakeTheSelection) {
  int pauses = 0;
  ButtonBox("Pause", {10, 900, 50, 50}, &pauses);
  Entity* sheet = Panel("Sheet");
  ButtonBox("Retry", {60, 200, 200, 70}, nullptr, sheet);
  ButtonBox("GiveUp", {280, 200, 200, 70}, nullptr, sheet);
  sheet->SetActive(true);
  Frames(1);
  EXPECT_EQ(Selected(), "Retry");
  EXPECT_EQ(Step(1), "Retry");  // the pause button is the only thing above
  EXPECT_EQ(Step(0, 1), "GiveUp");
  Tap(35, 925);  // a tap still works the pause button, but does not take the keys' selection
  EXPECT_EQ(pauses, 1);
  Frames(1);
  EXPECT_EQ(Selected(), "GiveUp");
  eventSystem->SetSelected(Entity::Find("Pause"));  // however it got there, it goes back into the panel
  Frames(1);
  EXPECT_EQ(Selected(), "Retry");
}

TEST_F(NavigationPanelTest, APressCountsOnlyWhenItBeganAfterItsPanelWasSeenOpen) {
  int clicks = 0;
  Entity* sheet = Panel("Sheet");
  ButtonBox("Retry", {100, 200, 200, 70}, &clicks, sheet);
  // Play brings the panel up in the same frame as a touch made before it was on screen.
  sheet->SetActive(true);
  Frame({Down(200, 235)});
  Frame({Up(200, 235)});
  EXPECT_EQ(clicks, 0);
  Tap(200, 235);
  EXPECT_EQ(clicks, 1);

  // Shown again after being hidden (the way the pause menu hides), it is a new opening.
  sheet->SetActive(false);
  Frames(1);
  sheet->SetActive(true);
  Frame({Down(200, 235)});
  Frame({Up(200, 235)});
  EXPECT_EQ(clicks, 1);
}

// Shows an image from its frame hook, after the interface's pass: the way play brings a menu up.
class ShowInFrame : public Component {
 public:
  UiImage* image = nullptr;
  void OnFrame() override {
    if (image) image->SetEnabled(true);
  }
};

TEST_F(NavigationPanelTest, KeysBetweenFramesMeetTheMenusAsTheyWereLastDrawn) {
  Entity* pause = Panel("Pause");
  Button* resume = ButtonBox("Resume", {100, 500, 200, 60}, nullptr, pause);
  auto* image = resume->GetEntity()->GetComponent<UiImage>();
  image->SetEnabled(false);  // hidden the way the pause menu hides
  pause->SetActive(true);
  Frames(1);
  EXPECT_FALSE(EventSystem::NavigationActive());
  World::Get().CreateEntity("Play")->AddComponent<ShowInFrame>()->image = image;
  Frames(1);
  EXPECT_TRUE(EventSystem::NavigationActive()) << "a key now would be taken for a gesture of play";
}

TEST_F(NavigationPanelTest, CancelPressesTheOpenPanelsBackButton) {
  int backs = 0, others = 0;
  Entity* main = Panel("Main");
  ButtonBox("Story", {100, 600, 200, 60}, &others, main);
  Entity* arcade = Panel("Arcade");
  ButtonBox("Jungle", {100, 400, 200, 60}, &others, arcade);
  Button* back = ButtonBox("Back", {100, 100, 200, 60}, &backs, arcade);
  arcade->GetComponent<NavigationPanel>()->backButton = back->GetEntity();
  auto cancel = [this] {
    Input::SetCancel(true);
    Frames(1);
    Input::SetCancel(false);
  };

  main->SetActive(true);
  Frames(1);
  EXPECT_FALSE(EventSystem::CanCancel());  // no back button: Escape keeps its meaning outside menus
  arcade->SetActive(true);
  main->SetActive(false);
  Frames(1);
  EXPECT_TRUE(EventSystem::CanCancel());
  cancel();
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(Selected(), "Jungle");  // the back button is pressed, not selected
  back->interactable = false;
  EXPECT_FALSE(EventSystem::CanCancel());
  cancel();
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(others, 0);
}

TEST_F(NavigationPanelTest, TheSelectionIsOutlinedOnlyWhereKeysNavigate) {
  Button* pause = ButtonBox("Pause", {10, 900, 50, 50}, nullptr);
  const Color gold{1.0f, 0.85f, 0.25f, 1};  // the default outline
  eventSystem->SetSelected(pause->GetEntity());  // a tapped button in a level
  EXPECT_EQ(Outlines(gold), 0);
  Entity* panel = Panel("Panel");
  ButtonBox("Go", {100, 500, 200, 60}, nullptr, panel);
  panel->SetActive(true);
  Frames(1);
  EXPECT_EQ(Outlines(gold), 4);
}

}  // namespace
}  // namespace borvak::testing
