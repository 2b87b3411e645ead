/*
 * Feeds made-up touches, axis values and submits to the interface and checks what they hit, click,
 * drag and select. A test lays out boxes on the fixture's canvas, sends a press and its lift in
 * separate frames, then reads click counters, logged calls or the selected entity. Boxes are given
 * as x, y, width and height, a child's position is measured from its parent, and boxes made later
 * lie on top of earlier ones. Time settings, the input axes and the current event system are
 * shared state, so a value set in a test stays in force for its later frames.
 */
#include "platform/ui/event_system.h"

#include <string>
#include <vector>

#include "core/input_manager.h"
#include "platform/time.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace borvak::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Named operations for bindings to call.
class UiProbe : public Component {
 public:
  // Calls in the order they arrived, with their arguments, so a test can check order and count in
  // one comparison.
  std::vector<std::string> calls;
  void Hit() { calls.push_back("hit"); }
  void Count(int n) { calls.push_back("count:" + std::to_string(n)); }
  // std::to_string writes six decimals, so 0.5 is logged as level:0.500000.
  void Level(float v) { calls.push_back("level:" + std::to_string(v)); }
};

class EventSystemTest : public UiTest {
 protected:
  // Bindings refer to operations by string, so the probe's methods are registered under the names
  // the tests bind.
  void SetUp() override {
    UiTest::SetUp();
    Registry::Get().Component<UiProbe>("UiProbe").Op("Hit", &UiProbe::Hit).Op("Count", &UiProbe::Count).Op(
        "Level", &UiProbe::Level);
  }
  // Name of the entity a touch at this point would reach, or "-" when nothing there takes it.
  std::string HitName(float x, float y) {
    Entity* e = UiLayer::Raycast({x, y});
    return e ? e->name : "-";
  }
};

TEST_F(EventSystemTest, HitTestingFindsTheTopmostLiveRaycastTarget) {
  Entity* a = Box("A", {0, 0, 100, 100});
  Entity* b = Box("B", {50, 50, 100, 100});
  Box("child", {10, 10, 20, 20}, a);  // over A, under B (B comes later)
  auto* label = Box("label", {200, 200, 50, 50}, nullptr, false)->AddComponent<UiText>();
  label->text = "x";

  // A covers 0 to 100 and B 50 to 150 on both axes, so (75, 75) lies in both and (140, 140) in B
  // alone. The child covers 10 to 30.
  EXPECT_EQ(HitName(75, 75), "B");
  EXPECT_EQ(HitName(25, 25), "child");
  EXPECT_EQ(HitName(5, 5), "A");
  EXPECT_EQ(HitName(140, 140), "B");
  EXPECT_EQ(HitName(225, 225), "-");  // text does not take touches unless asked
  EXPECT_EQ(HitName(300, 300), "-");
  label->raycastTarget = true;
  EXPECT_EQ(HitName(225, 225), "label");

  struct Case {
    const char* what;
    std::function<void()> hide, show;
  };
  auto* bImage = b->GetComponent<UiImage>();
  // Each row takes B out of hit testing in one way and puts it back, so the next row starts from
  // the same state. A showing through proves that B no longer blocks what lies under it.
  const Case cases[] = {
      {"image disabled", [&] { bImage->SetEnabled(false); }, [&] { bImage->SetEnabled(true); }},
      {"entity inactive", [&] { b->SetActive(false); }, [&] { b->SetActive(true); }},
      {"not a raycast target", [&] { bImage->raycastTarget = false; }, [&] { bImage->raycastTarget = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.hide();
    EXPECT_EQ(HitName(75, 75), "A");
    c.show();
    EXPECT_EQ(HitName(75, 75), "B");
  }
}

TEST_F(EventSystemTest, CanvasesStackBySortingOrderThenCreation) {
  Box("low", {0, 0, 100, 100});
  Entity* other = W().CreateEntity("Other");
  auto* top = other->AddComponent<Canvas>();
  Box("high", {0, 0, 100, 100}, other);
  EXPECT_EQ(HitName(50, 50), "high");  // equal orders: the later canvas is on top
  top->sortingOrder = -1;
  EXPECT_EQ(HitName(50, 50), "low");
  // A disabled canvas takes no hits, even though it now sorts above the other one.
  canvas->SetEnabled(false);
  EXPECT_EQ(HitName(50, 50), "high");
}

TEST_F(EventSystemTest, ATapOnAButtonClicksItOnceAndCountsAsOverTheInterface) {
  int clicks = 0;
  ButtonBox("Play", {100, 100, 200, 80}, &clicks);
  // The press counts as over the interface in the frame it lands, while the click waits for the
  // lift.
  Frame({Down(150, 120, 3)});
  EXPECT_TRUE(Input::IsFingerOverUi(3));
  EXPECT_EQ(clicks, 0);
  Frame({Up(150, 120, 3)});
  EXPECT_EQ(clicks, 1);
  Frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Input::IsFingerOverUi(3));  // the latest press decides

  Frame({Down(400, 600, 3)});
  EXPECT_FALSE(Input::IsFingerOverUi(3));
  Frame({Up(400, 600, 3)});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheGestureRecogniserDropsATapThatBeganOnTheInterface) {
  Time::SetStepLength(1.0f / 60);  // a recognition pass every frame, before the interface's frame hook
  auto* im = W().CreateEntity("InputManager")->AddComponent<InputManager>();
  im->discardHitsOnUI = true;
  int taps = 0, clicks = 0;
  im->tapEvent.Subscribe([&taps] { ++taps; });
  ButtonBox("Pause", {0, 0, 100, 100}, &clicks);
  Tap(50, 50);
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(clicks, 1);
  // This point is off the button, so the recogniser gets the tap and the button does not.
  Tap(300, 300);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, OnlyAPressAndLiftOnTheSameInteractableButtonClicks) {
  struct Case {
    const char* what;
    std::vector<Touch> touches;
    bool interactable;
    int clicks;
  };
  // The button covers (100, 100)-(300, 180); a plain image covers (250, 100)-(300, 180) on top of it.
  const Case cases[] = {
      {"tap", {Down(150, 120), Up(150, 120)}, true, 1},
      {"moving about on it", {Down(150, 120), Move(220, 170), Up(230, 170)}, true, 1},
      {"began outside, ended on it", {Down(50, 50), Up(150, 120)}, true, 0},
      {"began on it, ended outside", {Down(150, 120), Up(50, 50)}, true, 0},
      {"began on it, ended on the image over it", {Down(150, 120), Up(260, 120)}, true, 0},
      {"on the image over it", {Down(260, 120), Up(260, 120)}, true, 0},
      {"on its child's graphic", {Down(110, 110), Up(110, 110)}, true, 1},
      {"canceled", {Down(150, 120), Cancel(150, 120)}, true, 0},
      {"not interactable", {Down(150, 120), Up(150, 120)}, false, 0},
  };
  int clicks = 0;
  Button* b = ButtonBox("Go", {100, 100, 200, 80}, &clicks);
  // Placed from the button's corner, the icon covers (100, 100) to (120, 120). The touch at (110,
  // 110) therefore lands on the icon and has to be passed up to the button.
  Box("icon", {0, 0, 20, 20}, b->GetEntity());
  Box("cover", {250, 100, 50, 80});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one button, so the counter and the flag are set afresh. Each row ends in a
    // lift or a cancel, which leaves no touch held for the next one.
    clicks = 0;
    b->interactable = c.interactable;
    for (const Touch& t : c.touches) Frame({t});
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(EventSystemTest, ATouchIsRoutedOnceEvenWhenItsRecordsAreCarriedOver) {
  Time::SetStepLength(10);  // no step runs, so the touch list is carried from frame to frame
  int clicks = 0;
  ButtonBox("Go", {0, 0, 100, 100}, &clicks);
  Tap(50, 50);
  // The press and lift are still in the list during these frames, so handling them again would
  // raise the count above 1.
  Frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonsWorkWhileTimeStandsStillAndShadeWhileHeld) {
  // No step runs at scale zero, so a pause menu responds only if touches are handled per frame.
  Time::SetTimeScale(0);
  int clicks = 0;
  Button* b = ButtonBox("Resume", {0, 0, 100, 100}, &clicks);
  Frame({Down(50, 50)});
  EXPECT_TRUE(b->Pressed());
  EXPECT_EQ(b->Shade(), b->pressedColor);
  Frame({Up(50, 50)});
  EXPECT_FALSE(b->Pressed());
  EXPECT_EQ(b->Shade(), Color::White());
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, BindingsCallNamedOperationsWithTheirArgumentsAndSkipWhatIsGone) {
  Entity* target = W().CreateEntity("Target");
  auto* probe = target->AddComponent<UiProbe>();
  Entity* other = W().CreateEntity("Other");
  auto* gone = other->AddComponent<UiProbe>();
  Button* b = ButtonBox("Go", {0, 0, 100, 100}, nullptr);
  // The unusable bindings are a destroyed component, a name that was not registered and a null
  // target. Count comes after two of them and still has to run, so a bad binding is skipped
  // without ending the list.
  b->onClick = {{probe, "Hit", {}},
                {gone, "Hit", {}},
                {probe, "NoSuchOperation", {}},
                {probe, "Count", OpArg::Int(3)},
                {nullptr, "Hit", {}}};
  Entity::Destroy(other);
  // Lets the destruction go through before the tap, while the button's binding still refers to the
  // component.
  Frames(1);
  ASSERT_EQ(W().Find("Other"), nullptr);
  Tap(50, 50);
  EXPECT_THAT(probe->calls, ElementsAre("hit", "count:3"));

  // A slider passes its value unless the binding gives its own argument.
  probe->calls.clear();
  auto* s = Box("Volume", {0, 200, 100, 20})->AddComponent<Slider>();
  s->onValueChanged = {{probe, "Level", {}}, {probe, "Count", OpArg::Int(7)}};
  s->SetValue(0.5f);
  EXPECT_THAT(probe->calls, ElementsAre("level:0.500000", "count:7"));
}

TEST_F(EventSystemTest, DraggingASliderSetsItsValueAlongXAndRaisesEachChange) {
  Entity* e = Box("Slider", {100, 100, 200, 20});
  auto* s = e->AddComponent<Slider>();
  s->maxValue = 10;
  UiRect* fill = Box("Fill", {0, 0, 0, 20}, e)->GetComponent<UiRect>();
  UiRect* handle = Box("Handle", {0, 0, 10, 20}, e)->GetComponent<UiRect>();
  s->fillRect = fill;
  s->handleRect = handle;
  std::vector<float> seen;
  s->valueChanged.Subscribe([&seen](float v) { seen.push_back(v); });

  // The slider spans x from 100 to 300 and its maximum is 10, so x = 150 gives 50 / 200 * 10 = 2.5
  // and x = 250 gives 7.5. At x = 900 the value is held at 10.
  Frame({Down(150, 110)});
  Frame({Move(250, 110)});
  Frame({Move(250, 300)});  // no change: no event
  Frame({Move(900, 0)});    // past the end, outside the slider: the drag goes on
  Frame({Up(900, 0)});
  EXPECT_THAT(seen, ElementsAre(2.5f, 7.5f, 10.0f));
  // The fill's and the handle's anchors follow the value as a fraction of the range: 10 of 10 is 1
  // here, and 2 of 10 is 0.2 below.
  EXPECT_EQ(fill->anchorMax.x, 1.0f);
  EXPECT_EQ(handle->anchorMin.x, 1.0f);

  seen.clear();
  s->wholeNumbers = true;
  Frame({Down(133, 110)});  // 1.65 rounds to 2
  Frame({Up(133, 110)});
  EXPECT_THAT(seen, ElementsAre(2.0f));
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.2f);

  s->interactable = false;
  // At the slider's right end this press would set the value to 10 if it were taken.
  Frame({Down(300, 110)});
  Frame({Up(300, 110)});
  EXPECT_EQ(s->value, 2.0f);
}

TEST_F(EventSystemTest, PointerEventsComeAsDownDragEndOrDownClick) {
  Entity* bar = Box("Bar", {100, 100, 200, 40});
  auto* pe = bar->AddComponent<PointerEvents>();
  Box("Notch", {10, 10, 10, 10}, bar);  // a child's graphic reports to the bar
  std::vector<std::string> log;
  // Makes a handler that logs the event's name and its x cut to a whole number. The name is
  // captured by value because the parameter is gone once rec returns; the log is shared by
  // reference so the four handlers write to one list.
  auto rec = [&log](const char* what) {
    return [&log, what](Vec2 p) { log.push_back(std::string(what) + ":" + std::to_string(int(p.x))); };
  };
  pe->pointerDown.Subscribe(rec("down"));
  pe->drag.Subscribe(rec("drag"));
  pe->click.Subscribe(rec("click"));
  pe->endDrag.Subscribe(rec("end"));

  // The first move, 2 units, is too short to start a drag and logs nothing. The next, 20 units
  // from the press, starts it, and it goes on after the finger has left the bar.
  for (const Touch& t : {Down(150, 120), Move(152, 120), Move(170, 120), Move(400, 500), Up(400, 500)}) Frame({t});
  EXPECT_THAT(log, ElementsAre("down:150", "drag:170", "drag:400", "end:400"));

  log.clear();
  // The press lands on the notch, which covers 110 to 120 on both axes, and the small shift before
  // the lift still leaves a click.
  for (const Touch& t : {Down(115, 115), Move(117, 116), Up(117, 116)}) Frame({t});
  EXPECT_THAT(log, ElementsAre("down:115", "click:117"));

  log.clear();
  for (const Touch& t : {Down(150, 120), Move(200, 120), Up(150, 120)}) Frame({t});
  EXPECT_THAT(log, ElementsAre("down:150", "drag:200", "end:150"));  // a drag is no click

  log.clear();
  // No move was sent before the lift outside the bar, so there is neither a drag to end nor a
  // click.
  for (const Touch& t : {Down(150, 120), Up(50, 50)}) Frame({t});
  EXPECT_THAT(log, ElementsAre("down:150"));
}

TEST_F(EventSystemTest, ADeactivatedEventSystemTakesNoInput) {
  int clicks = 0;
  Button* b = ButtonBox("Go", {0, 0, 100, 100}, &clicks);
  Frame({Down(50, 50)});
  ASSERT_TRUE(b->Pressed());
  eventSystem->GetEntity()->SetActive(false);
  // The held button is let go at once, without waiting for another frame.
  EXPECT_FALSE(b->Pressed());
  EXPECT_EQ(EventSystem::Current(), nullptr);
  Frame({Up(50, 50)});
  Tap(50, 50);
  EXPECT_EQ(clicks, 0);
  Frame({Down(50, 50)});
  EXPECT_FALSE(Input::IsFingerOverUi(0));
  Frame({Up(50, 50)});

  eventSystem->GetEntity()->SetActive(true);
  // One click in total shows that the lift and tap sent while the system was inactive were not
  // kept for later.
  Tap(50, 50);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheLatestEventSystemWorksAndTheOneBeforeTakesOverWhenItGoes) {
  int clicks = 0;
  ButtonBox("Go", {0, 0, 100, 100}, &clicks);
  Entity* sceneCopy = W().CreateEntity("EventSystem");
  auto* second = sceneCopy->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(), second);
  Tap(50, 50);
  EXPECT_EQ(clicks, 1);  // one click, not one per event system
  Entity::Destroy(sceneCopy);
  // After this frame the copy is gone and the fixture's event system is current again.
  Frames(1);
  EXPECT_EQ(EventSystem::Current(), eventSystem);
  Frame({Down(50, 50)});
  EXPECT_TRUE(Input::IsFingerOverUi(0));
  Frame({Up(50, 50)});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ABindingThatDeactivatesTheEventSystemStopsTheRestOfTheFrame) {
  int first = 0, second = 0;
  Button* a = ButtonBox("A", {0, 0, 100, 100}, &first);
  ButtonBox("B", {200, 0, 100, 100}, &second);
  a->clicked.Subscribe([this] { eventSystem->GetEntity()->SetActive(false); });
  Frame({Down(50, 50, 0), Down(250, 50, 1)});
  // Both lifts arrive in one frame. A's handler turns the event system off while that frame's
  // touches are being worked through, so B's lift must not become a click.
  Frame({Up(50, 50, 0), Up(250, 50, 1)});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(EventSystemTest, VerticalNavigationMovesToTheNearestSelectableOnEachStep) {
  int clicks = 0;
  Button* low = ButtonBox("Low", {100, 100, 100, 50}, nullptr);
  Button* mid = ButtonBox("Mid", {100, 300, 100, 50}, nullptr);
  Button* high = ButtonBox("High", {100, 500, 100, 50}, &clicks);
  // Between centres, High is 200 from Mid and Aside about 209, so a step up from Mid goes to High.
  // From High, Aside is about 160 away and Mid 200, so a step down goes to Aside.
  ButtonBox("Aside", {250, 445, 100, 50}, nullptr);  // nearer to High than to Mid, off to the side
  // Off and the plain box lie between Mid and High, nearer to Mid than High is, so they would be
  // chosen if they could be selected.
  Button* off = ButtonBox("Off", {100, 400, 100, 50}, nullptr);
  off->interactable = false;
  Box("Plain", {100, 420, 100, 50});  // not selectable

  eventSystem->SetSelected(mid->GetEntity());
  Frames(1);
  // Sets the axis, runs one frame and names the selection. The axis is not put back, so repeating
  // a value stands for a held key and passing 0 for letting go.
  auto step = [this](float axis) {
    Input::SetVerticalAxis(axis);
    Frames(1);
    return eventSystem->Selected() ? eventSystem->Selected()->name : "-";
  };
  EXPECT_EQ(step(1), "High");
  EXPECT_EQ(step(0), "High");
  EXPECT_EQ(step(1), "High");  // nothing above
  // Going straight from 1 to -1 is a new step, with no return to zero in between.
  EXPECT_EQ(step(-1), "Aside");
  EXPECT_EQ(step(-1), "Aside");    // held: one step only
  EXPECT_EQ(step(0.2f), "Aside");  // too slight to count
  // The slight 0.2 also counted as letting go, so this is a fresh step, and it need not reach the
  // full -1.
  EXPECT_EQ(step(-0.9f), "Mid");
  EXPECT_EQ(step(0), "Mid");
  EXPECT_EQ(step(-1), "Low");
  (void)low;

  eventSystem->SetSelected(high->GetEntity());
  // Submit presses the selected button during the call, with no frame needed.
  EventSystem::Submit();
  EXPECT_EQ(clicks, 1);
  // The button stays selected, but being selected is not enough: it has to be interactable at the
  // moment of the submit.
  high->interactable = false;
  EventSystem::Submit();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressingASelectableSelectsIt) {
  Button* b = ButtonBox("Go", {0, 0, 100, 100}, nullptr);
  Tap(50, 50);
  EXPECT_EQ(eventSystem->Selected(), b->GetEntity());
  // A tap on empty space leaves the selection alone.
  Tap(300, 300);
  EXPECT_EQ(eventSystem->Selected(), b->GetEntity());
}

TEST_F(EventSystemTest, FindElementCentreFindsActiveElementsByName) {
  Entity* panel = Box("Panel", {100, 100, 200, 100});
  Box("Retry", {20, 20, 40, 20}, panel);
  Vec2 c;
  ASSERT_TRUE(EventSystem::FindElementCentre("Retry", c));
  // The panel's corner (100, 100), Retry's offset (20, 20) and half its size (20, 10) add up to
  // (140, 130).
  EXPECT_EQ(c, Vec2(140, 130));
  EXPECT_FALSE(EventSystem::FindElementCentre("Nothing", c));
  // An element counts as active only while its parent is active and its canvas enabled, so each is
  // switched off in turn.
  panel->SetActive(false);
  EXPECT_FALSE(EventSystem::FindElementCentre("Retry", c));
  panel->SetActive(true);
  canvas->SetEnabled(false);
  EXPECT_FALSE(EventSystem::FindElementCentre("Retry", c));
}

}  // namespace
}  // namespace borvak::testing
