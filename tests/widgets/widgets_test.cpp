// The small behaviours scenes combine: flickering sprites, random states, sliding, triggered animations.
#include <gtest/gtest.h>

#include <vector>

#include "../level/level_fixture.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_runtime.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_system.h"
#include "widgets/anim_button.h"
#include "widgets/enable_validator.h"
#include "widgets/prob_sprite.h"
#include "widgets/quick_disabler.h"
#include "widgets/random_animation.h"
#include "widgets/sliding_object.h"
#include "widgets/triggered_animation.h"

namespace borvak::level_test {
namespace {

class WidgetsTest : public LevelTest {
 protected:
  // The fields go in while the entity is inactive, so the creation hook finds them set.
  // framesOffset is where the frame counter starts, so two sprites with different offsets decide
  // in different frames.
  static ProbSprite* Flicker(float prob, unsigned framesInState, unsigned framesOffset) {
    Entity* e = Make("Flicker");
    e->SetActive(false);
    e->AddComponent<SpriteRenderer>();
    auto* ps = e->AddComponent<ProbSprite>();
    ps->renderProb = prob;
    ps->framesInState = framesInState;
    ps->framesOffset = framesOffset;
    e->SetActive(true);
    return ps;
  }
};

// With a state length of 3 and an offset of 1 the counter runs 1, 2, 3 over the first three
// frames, and the first draw falls in the third. Until then the renderer stays off, even at
// probability 1.
TEST_F(WidgetsTest, ProbSpriteDecidesOnMultiplesOfItsStateLengthAndStaysHiddenUntilThen) {
  ProbSprite* ps = Flicker(1.0f, 3, 1);
  auto* sr = ps->GetComponent<SpriteRenderer>();
  EXPECT_FALSE(sr->Enabled());
  // Counter values 1 and 2 pass without a decision; 3 is the first.
  Frames(2);
  EXPECT_FALSE(sr->Enabled());
  // The count is already the value the next frame will test: two frames take it from 1 to 3, and
  // the decision on 3 is made in the frame after.
  EXPECT_EQ(ps->FrameCount(), 3u);
  Frames(1);
  EXPECT_TRUE(sr->Enabled());
  // Between decisions the draw is kept: only every third frame draws again.
  std::vector<float> draws;
  // These nine frames test the counter values 4 to 12. Entries 0 and 1 (values 4 and 5) still
  // carry the draw made on 3, entry 2 (value 6) is a new one, and entries 3 and 4 repeat it.
  for (int i = 0; i < 9; ++i) {
    Frames(1);
    draws.push_back(ps->LastDraw());
  }
  EXPECT_EQ(draws[0], draws[1]);
  EXPECT_NE(draws[1], draws[2]);
  EXPECT_EQ(draws[2], draws[3]);
  EXPECT_EQ(draws[3], draws[4]);
  EXPECT_TRUE(sr->Enabled());  // probability 1 always shows
}

// A state length of 1 makes every frame a decision, so each check sees a fresh draw. The sprite
// shows when the draw is at or below the probability, which leaves exactly 0 as the one visible
// draw here.
TEST_F(WidgetsTest, ProbSpriteWithProbabilityZeroShowsOnlyOnADrawOfZeroAndRefusesBadProbabilities) {
  ProbSprite* ps = Flicker(0.0f, 1, 0);
  auto* sr = ps->GetComponent<SpriteRenderer>();
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    EXPECT_EQ(sr->Enabled(), ps->LastDraw() == 0.0f);
  }
  // A value outside 0 to 1 is dropped, not clamped: 1.5 would otherwise have become 1, but the old
  // 0 stays.
  for (float bad : {1.5f, -0.1f}) {
    ps->SetRenderProb(bad);
    EXPECT_FLOAT_EQ(ps->renderProb, 0.0f) << bad;
  }
  ps->SetRenderProb(1.0f);
  EXPECT_FLOAT_EQ(ps->renderProb, 1.0f);
}

TEST(RandomAnimationDraw, ConsecutiveEntriesDifferUnlessThereIsOnlyOneState) {
  AnimBehaviourDesc desc;
  desc.args.emplace_back("numStates", AnimValue{1});
  RandomAnimation one(desc);
  Random::Seed(3);
  // With one state there is no other entry to move to, so the rule against repeats gives way. A
  // current state out of range, such as 5, also yields 0.
  for (int current : {0, 0, 5}) EXPECT_EQ(one.Draw(current), 0);

  // Without a numStates argument the behaviour falls back to four states.
  RandomAnimation four{AnimBehaviourDesc{}};
  EXPECT_EQ(four.numStates, 4);
  int current = 0;
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 200; ++i) {
    const int next = four.Draw(current);
    ASSERT_GE(next, 0);
    ASSERT_LT(next, 4);
    EXPECT_NE(next, current);
    ++seen[static_cast<std::size_t>(next)];
    current = next;
  }
  for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(WidgetsTest, SlidingObjectsMoveAtTheirSpeedInTheirOwnAxesEitherWay) {
  for (bool physics : {true, false}) {
    SCOPED_TRACE(physics ? "physics steps" : "frames");
    // Each pass starts in a fresh world, so the slider of the pass before cannot take part.
    World::Reset();
    Entity* e = Make("Slider");
    e->SetActive(false);
    e->transform.SetLocalRotation(180);  // turned round: its left is the world's right
    auto* so = e->AddComponent<SlidingObject>();
    so->slideSpeed = 2;
    so->usePhysicsUpdate = physics;
    e->SetActive(true);
    // The start position is read after one frame, so start-up is not measured. At speed 2 the
    // tolerance of 0.05 units equals 0.025 seconds of travel.
    Frames(1);
    const float start = e->transform.Position().x;
    Seconds(1.0);
    EXPECT_NEAR(e->transform.Position().x - start, 2.0f, 0.05f);
    EXPECT_NEAR(e->transform.Position().y, 0.0f, 1e-3f);
  }
  struct Case {
    SlidingObject::SlideDirection dir;
    Vec2 v;
  } cases[] = {{SlidingObject::SlideDirection::UP, {0, 1}},
               {SlidingObject::SlideDirection::DOWN, {0, -1}},
               {SlidingObject::SlideDirection::RIGHT, {1, 0}},
               {SlidingObject::SlideDirection::LEFT, {-1, 0}},
               {static_cast<SlidingObject::SlideDirection>(9), {-1, 0}}};
  // The last case is a value outside the enumeration, which falls back to left.
  for (const Case& c : cases) {
    Entity* e = Make("Dir");
    e->SetActive(false);
    auto* so = e->AddComponent<SlidingObject>();
    so->slideDir = c.dir;
    e->SetActive(true);
    EXPECT_EQ(so->Direction().x, c.v.x);
    EXPECT_EQ(so->Direction().y, c.v.y);
  }
}

TEST_F(WidgetsTest, ATriggeredAnimationBelowItsHeightPlaysOnceAtItsFirstFrame) {
  Entity* e = Make("Sign");
  e->SetActive(false);
  e->transform.SetPosition({0, 1, 0});
  e->AddComponent<Animator>();
  auto* sr = e->AddComponent<SpriteRenderer>();
  auto* ta = e->AddComponent<TriggeredAnimation>();
  e->SetActive(true);
  EXPECT_FALSE(sr->Enabled());
  Frames(1);
  EXPECT_TRUE(ta->Playing());
  EXPECT_TRUE(sr->Enabled());
  EXPECT_FLOAT_EQ(e->transform.LocalScale().x, 2.2f);
  // The scale is put back by hand, so a second start would show as 2.2 again within the next three
  // frames.
  e->transform.SetLocalScale({1, 1, 1});
  Frames(3);
  EXPECT_FLOAT_EQ(e->transform.LocalScale().x, 1.0f);  // once only
}

TEST_F(WidgetsTest, StartUpCorrectionsAndTheAnimatedButton) {
  Entity* on = Make("On");
  on->SetActive(false);
  Entity* off = Make("Off");
  Entity* v = Make("Validator");
  v->SetActive(false);
  // Both entities start in the wrong state on purpose. The validator corrects them as it becomes
  // active, before a frame has run, and passes over the empty reference in its list.
  auto* ev = v->AddComponent<EnableValidator>();
  ev->mustBeActive = {Ref<Entity>(on)};
  ev->mustBeInactive = {Ref<Entity>(off), Ref<Entity>()};
  v->SetActive(true);
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());

  Entity* q = Make("Quick");
  q->AddComponent<QuickDisabler>();
  EXPECT_TRUE(q->ActiveSelf());
  // The disabler acts in its first frame, not on creation.
  Frames(1);
  EXPECT_FALSE(q->ActiveSelf());

  Entity* es = Make("EventSystem");
  es->AddComponent<EventSystem>();
  Entity* b = Make("Button");
  auto* anim = b->AddComponent<Animator>();
  anim->SetEnabled(false);
  // The click starts the animation by enabling the animator, and it switches off the event
  // system's entity without having been given a reference to it.
  b->AddComponent<AnimButton>()->OnClick();
  EXPECT_TRUE(anim->Enabled());
  EXPECT_FALSE(es->ActiveSelf());
}

}  // namespace
}  // namespace borvak::level_test
