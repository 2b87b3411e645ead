// The story's chasers and set pieces: the chaser and its speed curve, the start sign, Ace's walk with the
// mechanic's wave, Tobrin's fright.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/jungle_ace.h"
#include "bosses/jungle_mech.h"
#include "bosses/rsd.h"
#include "bosses/story_boss.h"
#include "bosses/tobrin_cliff.h"
#include "bosses_fixture.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/assets.h"
#include "platform/gfx/sprite.h"

namespace borvak::boss_test {
namespace {

class StoryBossTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    level = MakeLevel();
  }
  // The chaser gets its direction, speed and curve while inactive, because they must be in place
  // when it starts. An empty curve stands for a chaser whose speed stays the same from wave to
  // wave.
  StoryBoss* MakeChaser(MovementDirection dir, float speed, std::vector<DifficultyPoint> curve = {}) {
    Entity* e = Hold("Chaser");
    e->transform.SetPosition({0, -12, 0});
    auto* c = e->AddComponent<StoryBoss>();
    c->direction = dir;
    c->speed = speed;
    c->difficultySpeed = std::move(curve);
    e->SetActive(true);
    Frames(1);  // its first frame: it listens to the level from now on
    return c;
  }
  FakeLevel* level = nullptr;
};

TEST_F(StoryBossTest, TheChaserMovesOnlyWhileTheLevelIsPlayedOrOver) {
  struct Case {
    LevelState state;
    MovementDirection dir;
    float perSecond;
  } cases[] = {{LevelState::GAMEPLAY, MovementDirection::UP, 2},    {LevelState::GAMEPLAY, MovementDirection::DOWN, -2},
               {LevelState::GAMEOVER, MovementDirection::UP, 2},    {LevelState::RSD_ANIM, MovementDirection::UP, 0},
               {LevelState::TRAN_WAV, MovementDirection::UP, 0},    {LevelState::GAME_WIN, MovementDirection::UP, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    StoryBoss* chaser = MakeChaser(c.dir, 2);
    // The state is set only after the chaser has had its first frame, so the starting height is
    // read afterwards and covers no earlier movement.
    level->state = c.state;
    const float y0 = chaser->GetTransform().Position().y;
    const double t0 = Time::GameTime();
    RealSeconds(1);
    // The sign of the expected speed carries the direction, and a state in which the chaser rests
    // expects zero. The distance is measured against the game time that passed, not a flat second.
    EXPECT_NEAR(chaser->GetTransform().Position().y - y0, c.perSecond * (Time::GameTime() - t0), 0.05);
    // The old chaser is removed, and given a frame to go, before the next case makes its own.
    Entity::Destroy(chaser->GetEntity());
    Frames(1);
  }
}

TEST_F(StoryBossTest, AfterAWonWaveItStartsAgainFromItsPlaceAtThatWavesSpeed) {
  StoryBoss* chaser = MakeChaser(MovementDirection::UP, 2, {{1, 3.0f}, {5, 5.0f}});
  // The chaser has to leave -12 first, or the later check that it is back there would prove
  // nothing.
  RealSeconds(1);
  EXPECT_GT(chaser->GetTransform().Position().y, -12 + 1.5f) << "wave 1 runs at the designer's speed";
  // Between the two points the expected speed grows by 0.4 a wave, the difference of 2 shared over
  // five: wave 2 gives 3 + 2 * 1/5 = 3.4 and wave 4 gives 3 + 2 * 3/5 = 4.2. At wave 5 the last
  // point's own 5.0 applies, and wave 9 keeps it.
  struct Case {
    int wave;  // the level's wave as the event comes: already the next one
    float speed;
  } cases[] = {{2, 3.4f}, {3, 3.8f}, {4, 4.2f}, {5, 5.0f}, {9, 5.0f}};
  for (const Case& c : cases) {
    // The wave must be set before the event is raised, since the chaser works out its new speed
    // from the level's wave at that moment.
    level->wave = c.wave;
    level->waveCompleteEvent.Raise();
    // No frame runs between the event and this check, so the return to the starting place has to
    // happen inside the event's handler.
    EXPECT_FLOAT_EQ(chaser->GetTransform().Position().y, -12);
    EXPECT_NEAR(chaser->speed, c.speed, 1e-5f) << c.wave;
  }
  StoryBoss* steady = MakeChaser(MovementDirection::UP, 2.5f);
  level->wave = 7;
  level->waveCompleteEvent.Raise();
  EXPECT_FLOAT_EQ(steady->speed, 2.5f) << "no curve, no change";
}

TEST_F(StoryBossTest, TheChaserLeavesWhenTheGameOverSequenceEnds) {
  StoryBoss* chaser = MakeChaser(MovementDirection::UP, 2);
  level->state = LevelState::GAMEOVER;
  // The start of the sequence must leave the chaser in view, as it keeps moving while the game is
  // over; only the end of the sequence switches it off. The entity is not destroyed, so the
  // pointer can still be read.
  level->gameOverSequenceBegins.Raise();
  EXPECT_TRUE(chaser->GetEntity()->ActiveSelf());
  level->gameOverSequenceEnded.Raise();
  EXPECT_FALSE(chaser->GetEntity()->ActiveSelf());
}

// Loads an asset by name and wraps it in the reference that components hold. A failed load fails
// the test with the loader's message, but the run goes on with an empty reference.
template <class T = Sprite>
AssetRef<T> Named(const char* name) {
  std::string error;
  auto asset = Assets::Load<T>(name, error);
  EXPECT_TRUE(asset) << error;
  return AssetRef<T>(name, asset);
}

class RsdTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    level = MakeLevel();
    // The sign moves on to its last word when the player becomes active, so the player starts
    // inactive and a test decides when that happens.
    level->playerActive = false;
  }
  // A sign with the three words (any that are named missing left out) and its thresholds.
  Ref<Entity> MakeSign(const std::string& missing = "", bool renderer = true) {
    Entity* e = Hold("RSD_Sign", "Stationary");
    e->transform.SetPosition({0, 5, 0});
    if (renderer) e->AddComponent<SpriteRenderer>()->SetEnabled(false);
    auto* rsd = e->AddComponent<RSD>();
    // A word left out stays an empty reference, as if the scene had never set it.
    if (missing != "ready") rsd->ready = Named("sign_ready");
    if (missing != "steady") rsd->steady = Named("sign_steady");
    if (missing != "dodge") rsd->dodge = Named("sign_dodge");
    rsd->readyPoint = 4;
    rsd->steadyPoint = 2;
    rsd->deathPoint = -10;
    rsd->SetActive(false);  // it moves only when the test moves it
    e->SetActive(true);
    // The sign may destroy itself, so callers get a reference that turns false when the entity
    // goes, where a raw pointer would dangle.
    return Ref<Entity>(e);
  }
  FakeLevel* level = nullptr;
};

TEST_F(RsdTest, TheSignShowsReadySteadyAndDodgeInTurnAndGoesBelowItsLastHeight) {
  Ref<Entity> sign = MakeSign();
  RSD* rsd = sign->GetComponent<RSD>();
  SpriteRenderer* r = sign->GetComponent<SpriteRenderer>();
  // The rows run in order on one sign, one frame each, and the word shown trails the state by a
  // frame. At 3.9 the first frame gives READY with nothing showing and the second shows the word.
  // Height brings READY below 4 and STEADY below 2, but DODGE waits for the active player: at -3
  // the sign stays STEADY until then.
  struct Case {
    float y;
    bool playerActive;
    RSDstate state;
    const char* shows;  // null: nothing shows
  } cases[] = {
      {5, false, RSDstate::START, nullptr},          {3.9f, false, RSDstate::READY, nullptr},
      {3.9f, false, RSDstate::READY, "sign_ready"},  {1, false, RSDstate::STEADY, "sign_ready"},
      {-3, false, RSDstate::STEADY, "sign_steady"},  {-3, false, RSDstate::STEADY, "sign_steady"},
      {-3, true, RSDstate::DODGE, "sign_steady"},    {-9, true, RSDstate::DODGE, "sign_dodge"},
      {5, true, RSDstate::DODGE, "sign_dodge"},  // states never go back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "y " << c.y);
    sign->transform.SetPosition({0, c.y, 0});
    level->playerActive = c.playerActive;
    Frames(1);
    EXPECT_EQ(rsd->State(), c.state);
    EXPECT_EQ(r->Enabled(), c.shows != nullptr);
    if (c.shows) {
      EXPECT_EQ(r->sprite.Name(), c.shows);
    }
  }
  // Past its last height it goes at the end of that frame, its renderer with it.
  sign->transform.SetPosition({0, -10.5f, 0});
  // The sign is now below its deathPoint of -10. After this frame rsd and r point into a destroyed
  // entity, so only the reference may be used.
  Frames(1);
  EXPECT_FALSE(sign) << "destroyed past its last height";
}

TEST_F(RsdTest, ASignMissingAWordOrItsRendererIsDestroyedAtOnce) {
  struct Case {
    const char* missing;
    bool renderer;
  } cases[] = {{"ready", true}, {"steady", true}, {"dodge", true}, {"", false}};
  // Each case takes away just one piece, so every one of them is shown to be needed by itself.
  for (const Case& c : cases) {
    Ref<Entity> sign = MakeSign(c.missing, c.renderer);
    Frames(1);
    EXPECT_FALSE(sign) << c.missing;
  }
  // A complete sign must outlast the same single frame, which shows that the missing piece, and
  // not the set-up, removed the others.
  Ref<Entity> whole = MakeSign();
  Frames(1);
  EXPECT_TRUE(whole);
}

class SetPieceTest : public BossTest {
 protected:
  static AssetRef<AnimController> Controller(const char* name) { return Named<AnimController>(name); }
  // Markers are thin boxes on the line x = 0, so a walker going straight up meets them one after
  // another.
  static Entity* Marker(const std::string& name, const char* tag, float y) {
    Entity* m = Make(name, tag);
    m->transform.SetPosition({0, y, 0});
    m->AddComponent<BoxCollider>()->size = {1, 0.2f};
    return m;
  }
};

TEST_F(SetPieceTest, AceWalksThroughTheMarkersTheMechanicWavesAtEachAndBothStopAtTheStop) {
  Entity* mech = Make("Mechanic");
  mech->AddComponent<SpriteRenderer>();
  mech->AddComponent<Animator>()->SetController(Controller("mech_wave"));
  mech->AddComponent<JungleMech>();
  Entity* ace = Make("Ace");
  ace->AddComponent<SpriteRenderer>();
  ace->AddComponent<Animator>()->SetController(Controller("ace_walk"));
  ace->AddComponent<BoxCollider>()->size = {0.5f, 0.5f};
  auto* walker = ace->AddComponent<JungleAce>();
  walker->moveDown = false;
  walker->speed = 2;
  // With Ace starting at y = 0, his box touches a marker when he is 0.35 below its centre. At 2 a
  // second he meets the markers at 1, 2 and 3 after about 0.33, 0.83 and 1.33 seconds, and the
  // stop at 5 after about 2.33.
  for (int i = 0; i < 3; ++i) Marker("Event" + std::to_string(i), "Event", 1 + i);
  Marker("Stop", "Stop", 5);
  Frames(2);
  Animator* mechAnim = mech->GetComponent<Animator>();
  EXPECT_TRUE(ace->GetComponent<Animator>()->IsInState("Walk"));
  EXPECT_TRUE(mechAnim->IsInState("Idle"));
  // This moment lies between the second marker and the third, so the count must be two while the
  // mechanic is still waving.
  RealSeconds(1.1);
  EXPECT_EQ(walker->EventNum(), 2);
  EXPECT_TRUE(mechAnim->IsInState("Wave"));
  RealSeconds(1.5);
  EXPECT_EQ(walker->EventNum(), 3) << "three markers, three calls";
  RealSeconds(0.5);
  EXPECT_FALSE(walker->IsMoving());
  EXPECT_TRUE(ace->GetComponent<Animator>()->IsInState("Idle"));
  EXPECT_TRUE(mechAnim->IsInState("Idle")) << "the wave stops with the walk";
  // The height is kept and compared exactly a second later, so even a slow drift after the stop
  // would show.
  const float y = ace->transform.Position().y;
  RealSeconds(1);
  EXPECT_FLOAT_EQ(ace->transform.Position().y, y);
}

TEST_F(SetPieceTest, TobrinStartlesWhenThePlayerPassesFreezesInHisFrightAndGoesWithTheSweeper) {
  struct Case {
    const char* tag;
    bool spooks;
  } cases[] = {{"Player", true}, {"Playerplane", true}, {"Borvak", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // A new world for each tag keeps an earlier case's visitor from startling this Tobrin.
    World::Reset();
    Entity* tobrin = Make("Tobrin");
    tobrin->AddComponent<SpriteRenderer>();
    auto* anim = tobrin->AddComponent<Animator>();
    anim->SetController(Controller("tobrin_cliff"));
    tobrin->AddComponent<BoxCollider>()->size = {1, 1};
    tobrin->AddComponent<TobrinCliff>();
    Frames(1);
    // The visitor appears on the same spot only after Tobrin has had a frame, so the contact
    // begins while he is already running. The time that follows is enough for the fright to play
    // out and freeze, which sets the animator's speed to 0.
    Entity* other = Make("Other", c.tag);
    other->AddComponent<BoxCollider>()->size = {1, 1};
    RealSeconds(1.5);
    EXPECT_EQ(anim->IsInState("Spook"), c.spooks);
    EXPECT_EQ(anim->speed, c.spooks ? 0.0f : 1.0f) << "frozen at the end of his fright";
  }
  // This Tobrin has neither a renderer nor an animator, so the sweep must remove him without
  // needing them. A reference is held because he is destroyed, not just switched off.
  Ref<Entity> tobrin = Make("Tobrin");
  tobrin->AddComponent<BoxCollider>()->size = {1, 1};
  tobrin->AddComponent<TobrinCliff>();
  Make("Sweeper", "Destroyer")->AddComponent<BoxCollider>()->size = {4, 1};
  Frames(2);
  EXPECT_FALSE(tobrin);
}

}  // namespace
}  // namespace borvak::boss_test
