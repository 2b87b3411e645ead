/*
 * Feeds scripted touches to an InputManager and checks which swipe and tap events come out, in
 * which order and at what position. Touches are pushed into the shared Input queue, a frame is
 * run, and the subscribed callbacks append names to one list that the tests compare. A finger's
 * start is remembered from its began record until it swipes, lifts or is cancelled, so the passes
 * of a test build on each other. Further tests cover pausing, disabling, touches over the
 * interface and frames with several physics steps or none.
 */
#include "core/input_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"

namespace borvak::core_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

Touch T(TouchPhase phase, float x, float y, int finger = 0) { return Touch{finger, phase, Vec2{x, y}}; }
Touch Down(float x, float y, int finger = 0) { return T(TouchPhase::BEGAN, x, y, finger); }
Touch Move(float x, float y, int finger = 0) { return T(TouchPhase::MOVED, x, y, finger); }
Touch Hold(float x, float y, int finger = 0) { return T(TouchPhase::STATIONARY, x, y, finger); }
Touch Up(float x, float y, int finger = 0) { return T(TouchPhase::ENDED, x, y, finger); }
Touch Cancel(float x, float y, int finger = 0) { return T(TouchPhase::CANCELED, x, y, finger); }

using Events = std::vector<std::string>;

class InputManagerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    Time::SetStepLength(FRAME);  // one physics step, so one recognition pass, a frame
    // The base set-up resets the world, so the manager can be created only after it.
    im = AddManager();
  }
  // The prefix tells the events of several managers apart. tapEvent and tapDetails write to the
  // same list, which makes their relative order visible.
  InputManager* AddManager(const std::string& prefix = "") {
    auto* m = Make("Input" + prefix)->AddComponent<InputManager>();
    m->rightEvent.Subscribe([this, prefix] { events.push_back(prefix + "right"); });
    m->leftEvent.Subscribe([this, prefix] { events.push_back(prefix + "left"); });
    m->tapEvent.Subscribe([this, prefix] { events.push_back(prefix + "tap"); });
    m->tapDetails.Subscribe([this, prefix](Vec2 at) {
      events.push_back(prefix + "details");
      spots.push_back(at);
    });
    return m;
  }
  // Pushes the touches, runs one frame and returns the events it raised.
  Events Pass(const std::vector<Touch>& touches = {}) {
    for (const Touch& t : touches) Input::Push(t);
    // Clearing here limits the result to this frame. spots is left alone and gathers tap positions
    // across passes.
    events.clear();
    Frames(1);
    return events;
  }

  InputManager* im = nullptr;
  Events events;
  std::vector<Vec2> spots;
};

const Events NONE;
const Events RIGHT{"right"};
const Events LEFT{"left"};
// One tap raises both events, the plain one first.
const Events TAP{"tap", "details"};

TEST_F(InputManagerTest, RecognisesSingleFingerGestures) {
  struct Frame {
    std::vector<Touch> touches;
    Events expected;
  };
  struct Case {
    const char* what;
    std::vector<Frame> frames;
  };
  // A swipe needs a distance strictly above 35 from the start: (21, 28) gives exactly 35 and stays
  // a tap, (-21, 29) gives about 35.8 and swipes. The sign of the horizontal part alone picks the
  // direction, and a horizontal part of zero counts as right, even for a swipe straight down.
  const Case cases[] = {
      {"36 right and held: a swipe at once, nothing at lift-off",
       {{{Down(100, 100)}, NONE}, {{Move(136, 100)}, RIGHT}, {{Hold(136, 100)}, NONE}, {{Up(136, 100)}, NONE}}},
      {"35 right and lifted there: a tap",
       {{{Down(100, 100)}, NONE}, {{Move(135, 100)}, NONE}, {{Up(135, 100)}, TAP}}},
      {"lifted 36 right without a move first", {{{Down(100, 100)}, NONE}, {{Up(136, 100)}, RIGHT}}},
      {"lifted 36 left", {{{Down(100, 100)}, NONE}, {{Up(64, 100)}, LEFT}}},
      {"50 straight up", {{{Down(100, 100)}, NONE}, {{Move(100, 150)}, RIGHT}}},
      {"50 straight down", {{{Down(100, 100)}, NONE}, {{Move(100, 50)}, RIGHT}}},
      {"50 up and 1 left", {{{Down(100, 100)}, NONE}, {{Move(99, 150)}, LEFT}}},
      {"diagonal of exactly 35 (21, 28)", {{{Down(100, 100)}, NONE}, {{Move(121, 128)}, NONE}, {{Up(121, 128)}, TAP}}},
      {"diagonal just past 35 (-21, 29)", {{{Down(100, 100)}, NONE}, {{Move(79, 129)}, LEFT}}},
      {"reported as stationary far away", {{{Down(100, 100)}, NONE}, {{Hold(140, 100)}, RIGHT}}},
      {"cancelled near the start", {{{Down(100, 100)}, NONE}, {{Cancel(110, 100)}, TAP}}},
      {"cancelled far to the left", {{{Down(100, 100)}, NONE}, {{Cancel(50, 100)}, LEFT}}},
      {"distance counts from the start, not the last move",
       {{{Down(100, 100)}, NONE}, {{Move(120, 100)}, NONE}, {{Move(140, 100)}, RIGHT}}},
      {"back and forth within the threshold",
       {{{Down(100, 100)}, NONE}, {{Move(130, 100)}, NONE}, {{Move(70, 100)}, NONE}, {{Up(100, 100)}, TAP}}},
      {"down and swiped in one frame", {{{Down(100, 100), Move(150, 100)}, RIGHT}, {{Up(150, 100)}, NONE}}},
      {"down and lifted in one frame", {{{Down(100, 100), Up(101, 100)}, TAP}}},
      {"a second began keeps the first start", {{{Down(100, 100)}, NONE}, {{Down(200, 100)}, NONE}, {{Up(200, 100)}, RIGHT}}},
      {"a finger never seen going down", {{{Move(200, 100)}, NONE}, {{Up(100, 100)}, NONE}}},
      {"after a swipe the finger is forgotten",
       {{{Down(100, 100)}, NONE}, {{Move(50, 100)}, LEFT}, {{Move(200, 100)}, NONE}, {{Up(100, 100)}, NONE}}},
  };
  // The cases share one manager. A finger left tracked would make the next case's began record be
  // ignored and its distances be measured from an old start, hence the check after each case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int frame = 0;
    for (const Frame& f : c.frames) {
      SCOPED_TRACE(::testing::Message() << "frame " << frame++);
      EXPECT_THAT(Pass(f.touches), ElementsAreArray(f.expected));
    }
    // Each case ends with the finger resolved or never tracked.
    EXPECT_THAT(im->activeTouches, IsEmpty());
  }
}

TEST_F(InputManagerTest, MoveAndLiftOffUseTheirOwnThresholds) {
  // The move of 50 stays below 100 and raises nothing, but the same 50 at lift-off is past 10 and
  // becomes a swipe. With the values exchanged, lifting at 50 is a tap and a move of 11 already
  // swipes.
  im->moveThreshold = 100;
  im->endThreshold = 10;
  EXPECT_THAT(Pass({Down(100, 100)}), IsEmpty());
  EXPECT_THAT(Pass({Move(150, 100)}), IsEmpty());
  EXPECT_THAT(Pass({Up(150, 100)}), ElementsAreArray(RIGHT));

  im->moveThreshold = 10;
  im->endThreshold = 100;
  EXPECT_THAT(Pass({Down(100, 100)}), IsEmpty());
  EXPECT_THAT(Pass({Up(150, 100)}), ElementsAreArray(TAP));
  EXPECT_THAT(Pass({Down(100, 100)}), IsEmpty());
  EXPECT_THAT(Pass({Move(89, 100)}), ElementsAreArray(LEFT));
}

TEST_F(InputManagerTest, TapReportsWhereTheFingerWasLifted) {
  Pass({Down(100, 100)});
  Pass({Move(110, 90)});
  // The lift is about 20.6 from the start, within the threshold, so it is a tap. Neither the start
  // nor the last move is reported.
  Pass({Up(120, 95)});
  EXPECT_THAT(spots, ElementsAre(Vec2(120, 95)));
}

TEST_F(InputManagerTest, TwoTapsInOnePassRaiseOneTapWithTheLaterPosition) {
  // The fingers are lifted in the reverse of their numbers, so the expected position shows that
  // the order of the records decides, not the finger number.
  Pass({Down(100, 100, 0), Down(300, 300, 1)});
  // Finger 1 is lifted first in touch order; the later record is finger 0's.
  EXPECT_THAT(Pass({Up(300, 300, 1), Up(100, 100, 0)}), ElementsAreArray(TAP));
  EXPECT_THAT(spots, ElementsAre(Vec2(100, 100)));
}

TEST_F(InputManagerTest, GesturesOfOnePassAreRaisedOnceEachInFixedOrder) {
  // Finger 0 lifts in place, finger 1 goes 100 left, and fingers 2 and 3 each go 100 right; the
  // two right swipes merge into one event.
  Pass({Down(100, 100, 0), Down(300, 300, 1), Down(500, 500, 2), Down(700, 700, 3)});
  // Touch order is tap, left, right, right; the events still come right, left, tap, details.
  EXPECT_THAT(Pass({Up(100, 100, 0), Move(200, 300, 1), Move(600, 500, 2), Move(800, 700, 3)}),
              ElementsAre("right", "left", "tap", "details"));
  EXPECT_THAT(spots, ElementsAre(Vec2(100, 100)));
}

TEST_F(InputManagerTest, DiscardsEveryGestureOfAPassWithATapThatBeganOverTheInterface) {
  struct Case {
    bool discard;
    int uiFinger;  // the finger that goes down over an interface element, -1 for none
    bool withSwipe;
    Events expected;
  };
  // Finger 0 makes the tap in each row and finger 1 the optional swipe. In the first row the swipe
  // is lost along with the tap, although its own finger was not over the interface.
  const Case cases[] = {
      {true, 0, true, NONE},
      {true, 0, false, NONE},
      {true, -1, true, {"right", "tap", "details"}},
      {true, 1, true, {"right", "tap", "details"}},  // only a tap over the interface discards
      {false, 0, true, {"right", "tap", "details"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "discard " << c.discard << ", finger over interface " << c.uiFinger
                                      << ", with swipe " << c.withSwipe);
    im->discardHitsOnUI = c.discard;
    const int ui = c.uiFinger;
    // The query has to be in place before the fingers go down, since that is when it is consulted.
    // It holds a copy of the finger number.
    Input::SetUiQuery([ui](int finger) { return finger == ui; });
    Pass({Down(100, 100, 0), Down(300, 300, 1)});
    std::vector<Touch> lift{Up(100, 100, 0)};
    if (c.withSwipe) lift.push_back(Move(400, 300, 1));
    EXPECT_THAT(Pass(lift), ElementsAreArray(c.expected));
    // Without a swipe finger 1 is still tracked, and this lift releases it before the next case.
    // After a swipe it is already forgotten and the lift does nothing.
    Pass({Up(300, 300, 1)});
  }
}

TEST_F(InputManagerTest, InterfaceHitIsDecidedWhenTheFingerGoesDown) {
  im->discardHitsOnUI = true;
  bool overUi = true;
  // The flag is captured by reference so that the answer can change between the passes. The first
  // tap is discarded although it lifts clear of the interface; the second counts although it lifts
  // over it.
  Input::SetUiQuery([&overUi](int) { return overUi; });
  Pass({Down(100, 100)});
  overUi = false;
  EXPECT_THAT(Pass({Up(100, 100)}), IsEmpty());

  Pass({Down(100, 100)});
  overUi = true;
  EXPECT_THAT(Pass({Up(100, 100)}), ElementsAreArray(TAP));
}

TEST_F(InputManagerTest, RecognisesInFramesOnlyWhenAllowedAndTimeStandsStill) {
  struct Case {
    bool allowPaused;
    float timeScale;
    bool recognised;
  };
  // A time scale of 0.0001 still counts as standing still, while 0.001 does not. At 0.001 nothing
  // is recognised even with paused input allowed, because five frames are too short for a physics
  // step.
  const Case cases[] = {
      {false, 0, false}, {true, 0, true}, {true, 0.0001f, true}, {true, 0.001f, false}, {false, 0.0001f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "allow paused " << c.allowPaused << ", time scale " << c.timeScale);
    im->allowPausedInput = c.allowPaused;
    im->activeTouches.clear();
    Time::SetTimeScale(c.timeScale);
    const auto steps = Time::StepCount();
    events.clear();
    Input::Push(Down(100, 100));
    Input::Push(Up(100, 100));
    Frames(5);
    // With no step run, an event can only come from recognition done in the frame itself.
    ASSERT_EQ(Time::StepCount(), steps);  // no physics step ran
    EXPECT_THAT(events, ElementsAreArray(c.recognised ? TAP : NONE));
    World::Reset();  // drops the unseen touches
    // The reset removed the old manager, so im is replaced before the next case touches it.
    im = AddManager();
    Time::SetStepLength(FRAME);
  }
}

TEST_F(InputManagerTest, OneTouchIsOneGestureHoweverManyStepsAFrameRuns) {
  struct Case {
    std::vector<Touch> touches;
    Events expected;
  };
  const Case cases[] = {
      {{Down(100, 100), Up(100, 100)}, TAP},
      {{Down(100, 100), Move(150, 100)}, RIGHT},
      {{Down(100, 100), Up(50, 100)}, LEFT},
  };
  // The short step runs about four times a frame and must not repeat the gesture. The long one
  // leaves some frames without a step, so the touch has to wait; four frames cover 4 / 2.5 = 1.6
  // steps, enough for one pass.
  for (float step : {FRAME / 4, FRAME * 2.5f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "step " << step << ", first event " << c.expected.front());
      Time::SetStepLength(step);
      events.clear();
      for (const Touch& t : c.touches) Input::Push(t);
      Frames(4);
      EXPECT_THAT(events, ElementsAreArray(c.expected));
      EXPECT_THAT(im->activeTouches, IsEmpty());
    }
  }
}

TEST_F(InputManagerTest, DisabledManagerRecognisesNothingAndMissesBeganTouches) {
  im->SetEnabled(false);
  EXPECT_THAT(Pass({Down(100, 100)}), IsEmpty());
  EXPECT_THAT(Pass({Move(200, 100)}), IsEmpty());
  im->SetEnabled(true);
  // The finger went down while the manager was disabled, so no start is known and neither the move
  // nor the lift can be judged.
  EXPECT_THAT(Pass({Move(300, 100)}), IsEmpty());
  EXPECT_THAT(Pass({Up(100, 100)}), IsEmpty());
  EXPECT_THAT(im->activeTouches, IsEmpty());
}

TEST_F(InputManagerTest, TouchMadeWhilePausedIsNotReplayedOnResume) {
  Time::SetTimeScale(0);
  Pass({Down(100, 100)});
  Pass({Up(100, 100)});
  // The first touch is a whole tap, the second is left unfinished. After resuming, the tap is not
  // raised late, and the move to 400 finds no recorded start.
  Pass({Down(100, 100)});
  Pass({Move(300, 100)});
  Time::SetTimeScale(1);
  EXPECT_THAT(Pass(), IsEmpty());
  EXPECT_THAT(Pass({Move(400, 100)}), IsEmpty());
}

TEST_F(InputManagerTest, TouchThatEndsWhileDisabledLeavesItsStartForTheSameFinger) {
  Pass({Down(100, 100)});
  im->SetEnabled(false);
  Pass({Up(100, 100)});
  im->SetEnabled(true);
  EXPECT_EQ(im->activeTouches.count(0), 1u);
  // The new touch's began is ignored, so its lift-off is measured from the old start.
  EXPECT_THAT(Pass({Down(300, 100)}), IsEmpty());
  // The finger did not move, yet 300 is 200 right of the old start at 100, so the lift counts as a
  // swipe.
  EXPECT_THAT(Pass({Up(300, 100)}), ElementsAreArray(RIGHT));
}

TEST_F(InputManagerTest, EveryManagerSeesEveryTouch) {
  AddManager("second ");
  Pass({Down(100, 100)});
  // The first manager does not use the touch up, and it raises both of its events before the
  // second one does.
  EXPECT_THAT(Pass({Up(100, 100)}), ElementsAre("tap", "details", "second tap", "second details"));
}

TEST_F(InputManagerTest, CreationSwitchesMouseEmulationOff) {
  // The fixture's manager has already switched emulation off. The reset brings the initial state
  // back, so that the change can be seen; im is stale from here on.
  World::Reset();
  ASSERT_TRUE(Input::MouseEmulation());
  Make("Input")->AddComponent<InputManager>();
  EXPECT_FALSE(Input::MouseEmulation());
}

}  // namespace
}  // namespace borvak::core_test
