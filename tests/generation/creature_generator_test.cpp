/*
 * Runs the bird, fluff and spook generators through the same expectations. MakeGenerator builds a
 * configured component on an entity of its own, KINDS wraps it in one factory per kind, and most
 * tests loop over that table, adding the kind's name to failure messages. Creatures come either
 * from the generator's clock, pushed on by World::RunFrame, or from direct calls to the create and
 * pregenerate methods. The loops reset the world before each kind, so a pointer taken in one round
 * must not be used in the next.
 */
#include "generation/creature_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../level/level_fixture.h"
#include "generation/bird_generator.h"
#include "generation/fluff_generator.h"
#include "generation/spook_generator.h"
#include "obstacles/bird.h"
#include "obstacles/fluff.h"
#include "obstacles/spook.h"
#include "platform/random.h"

namespace borvak::level_test {
namespace {

// Tests name just the fields they change, as in {.mean = 6.1f, .random = true}. Designated
// initializers must follow the order of declaration, so reordering these fields can stop the tests
// from compiling.
struct Settings {
  float mean = 1;
  bool random = false;
  float deviation = 2.6f;
  int cap = 1;
  float left = -5, right = 5;  // each side's range is this one point unless a test widens it
  bool withCreature = true;
};

// The three kinds share their settings; only the creature they make differs.
template <class G>
G* MakeGenerator(const Settings& s) {
  auto* g = World::Get().CreateEntity("Gen")->AddComponent<G>();
  using json = nlohmann::json;
  // Whatever is neither bird nor fluff falls through to "Spook", so a fourth kind needs a case of
  // its own here.
  const bool bird = std::is_same_v<G, BirdGenerator>, fluff = std::is_same_v<G, FluffGenerator>;
  const char* type = bird ? "Bird" : fluff ? "Fluff" : "Spook";
  const char* name = bird ? "bird" : fluff ? "fluff" : "spook";
  auto t = std::make_shared<EntityTemplate>();
  // The pool files its entities under this name. It has to equal the name in KINDS, which the
  // tests pass to ObjectsOf.
  t->name = name;
  t->file = std::string(name) + ".json";
  t->root = {{"tag", "Stationary"}};
  // Gives [{"type": "Bird"}]: json::array fixes the outer level as an array holding one object.
  // Without the creature the key is left out altogether.
  if (s.withCreature) t->root["components"] = json::array({{{"type", type}}});
  g->creatureTemplate = AssetRef<EntityTemplate>(name, t);
  g->maxPregen = s.cap;
  g->secBtwn = s.mean;
  g->randomTiming = s.random;
  g->maxSecBtwnRand = s.deviation;
  g->leftPosition = {s.left, s.left};
  g->rightPosition = {s.right, s.right};
  g->ResetTimeTrackers();  // the creation hook ran before the settings above
  return g;
}

float NextTime(CreatureGenerator* g) { return g->NextTime(); }

// The name serves both as the label in failure messages and as the pool key for ObjectsOf.
struct Kind {
  const char* name;
  std::function<CreatureGenerator*(const Settings&)> make;
};
// The order matters: some tests pick the bird as KINDS[0] and the spook as KINDS[2].
const Kind KINDS[] = {
    {"bird", [](const Settings& s) -> CreatureGenerator* { return MakeGenerator<BirdGenerator>(s); }},
    {"fluff", [](const Settings& s) -> CreatureGenerator* { return MakeGenerator<FluffGenerator>(s); }},
    {"spook", [](const Settings& s) -> CreatureGenerator* { return MakeGenerator<SpookGenerator>(s); }},
};

class CreatureGeneratorTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // A fixed seed makes the random tests draw the same numbers on each run.
    Random::Seed(21);
  }
  static CreatureGenerator* Start(CreatureGenerator* g) {
    g->SetActive(true);
    // With -1 creatures keep coming, whereas 0 lets none through.
    g->remaining = -1;
    return g;
  }
  // A level already in play: its start line lies above the player.
  static GameManager* Playing() {
    MakePlayer(0);
    GameManager* gm = MakeLevel(50);
    Step();
    // EXPECT and not ASSERT, because a fatal assertion contains a bare return and does not compile
    // in a function that returns a value.
    EXPECT_TRUE(gm->IsGamePlaying());
    return gm;
  }
};

// With a mean of 1, four frames of 0.25 bring the clock to exactly 1.0 and nothing comes. The
// fifth makes 1.25, a creature appears and the clock goes to 0 instead of keeping 0.25. Quarters
// are exact in binary, so the equality checks hold without a tolerance.
TEST_F(CreatureGeneratorTest, FixedIntervalSpawnsOnlyOnceMoreThanTheMeanHasPassed) {
  for (const Kind& k : KINDS) {
    World::Reset();
    CreatureGenerator* g = Start(k.make({}));
    EXPECT_EQ(NextTime(g), 1.0f) << k.name;
    for (int i = 0; i < 4; ++i) World::Get().RunFrame(0.25f);
    EXPECT_TRUE(g->OnField().empty()) << k.name << ": exactly the mean is not more than it";
    World::Get().RunFrame(0.25f);
    ASSERT_EQ(g->OnField().size(), 1u) << k.name;
    EXPECT_EQ(g->GetTimeAccum(), 0.0f) << k.name << ": the surplus is dropped";
    EXPECT_EQ(NextTime(g), 1.0f) << k.name;
    EXPECT_EQ(g->OnField()[0]->transform.Position().y, 13.0f) << k.name;
  }
}

// A mean of 6.1 and a deviation of 2.6 allow 3.5 to 8.7. The outer 0.2 at each end is about 4
// percent of that width, so 400 even draws should land there some 15 times per end. The 1e-5 only
// absorbs float rounding.
TEST_F(CreatureGeneratorTest, RandomIntervalsSpreadOverTheWholeDeviation) {
  for (const Kind& k : KINDS) {
    World::Reset();
    CreatureGenerator* g = k.make({.mean = 6.1f, .random = true});
    float lo = 100, hi = 0;
    for (int i = 0; i < 400; ++i) {
      g->ResetTimeTrackers();
      EXPECT_EQ(g->GetTimeAccum(), 0.0f);
      lo = std::min(lo, NextTime(g));
      hi = std::max(hi, NextTime(g));
    }
    EXPECT_GE(lo, 3.5f - 1e-5f) << k.name;
    EXPECT_LE(hi, 8.7f + 1e-5f) << k.name;
    EXPECT_LT(lo, 3.7f) << k.name;
    EXPECT_GT(hi, 8.5f) << k.name;
  }
}

TEST_F(CreatureGeneratorTest, NothingComesWhileInactiveOrWithNoneRemaining) {
  CreatureGenerator* g = KINDS[0].make({});
  // Two seconds is twice the mean, so an active generator with creatures remaining would have
  // spawned.
  World::Get().RunFrame(2);
  EXPECT_TRUE(g->OnField().empty());
  EXPECT_EQ(g->GetTimeAccum(), 0.0f);  // inactive, it does not even count
  g->SetActive(true);
  g->remaining = 0;
  World::Get().RunFrame(2);
  EXPECT_TRUE(g->OnField().empty());
}

// Entering either state must clear the clock, not merely pause it: it stands at 0.25 beforehand
// and has to read 0 in each of the 30 frames that follow.
TEST_F(CreatureGeneratorTest, EveryKindHoldsStillDuringThePanAndAfterGameOver) {
  struct Case {
    const char* state;
    // These return void, so ASSERT is allowed inside; when it fails it leaves only the lambda, and
    // the test itself goes on.
    std::function<void(GameManager*)> enter;
  } cases[] = {
      {"TRAN_WAV",
       [](GameManager* gm) {
         gm->PlayerWinWave();
         Step();
         ASSERT_TRUE(gm->IsBetweenWaves());
       }},
      {"GAMEOVER",
       [](GameManager* gm) {
         gm->PlayerDeadLevel(false);
         ASSERT_TRUE(gm->IsGameOver());
       }},
  };
  for (const Case& c : cases) {
    for (const Kind& k : KINDS) {
      // A won wave or a finished game would carry over, so each pair of state and kind gets a
      // fresh level.
      World::Reset();
      GameManager* gm = Playing();
      CreatureGenerator* g = Start(k.make({.mean = 0.5f}));
      World::Get().RunFrame(0.25f);
      // Shows that the clock was running; without this the zeros below would prove nothing.
      EXPECT_EQ(g->GetTimeAccum(), 0.25f) << k.name << " counts while the game is played";
      c.enter(gm);
      for (int i = 0; i < 30; ++i) {
        World::Get().RunFrame(FRAME);
        EXPECT_EQ(g->GetTimeAccum(), 0.0f) << k.name << " in " << c.state;
      }
      EXPECT_TRUE(g->OnField().empty()) << k.name << " in " << c.state;
    }
  }
}

// No GameManager is made here. The clock passes 0.5 on the third frame, at 0.75, and starts over;
// the sixth frame does the same, which gives two creatures.
TEST_F(CreatureGeneratorTest, WithoutALevelControllerCreaturesKeepComing) {
  CreatureGenerator* g = Start(KINDS[2].make({.mean = 0.5f}));
  for (int i = 0; i < 6; ++i) World::Get().RunFrame(0.25f);
  EXPECT_EQ(g->OnField().size(), 2u);
}

// The number made is cap + 2: a count that starts at -1 and runs up to and including cap passes
// -1, 0 and 1 for a cap of 1, hence three. Six calls are more than the largest case needs, so it
// is the cap that stops them.
TEST_F(CreatureGeneratorTest, PregenerationCountStartsBelowZero) {
  struct Case {
    int cap, made;
  } cases[] = {{1, 3}, {0, 2}, {-1, 1}, {-2, 0}};
  for (const Case& c : cases) {
    for (const Kind& k : KINDS) {
      World::Reset();
      CreatureGenerator* g = k.make({.cap = c.cap});
      for (int i = 0; i < 6; ++i) g->Pregenerate();
      const auto& made = g->ObjectsOf(k.name);
      EXPECT_EQ(static_cast<int>(made.size()), c.made) << k.name << " cap " << c.cap;
      for (const Ref<Entity>& e : made) EXPECT_FALSE(e->ActiveSelf());
      EXPECT_TRUE(g->OnField().empty());
    }
  }
}

TEST_F(CreatureGeneratorTest, TheSideIsRightOnlyWhenTheDrawIsAboveOneHalf) {
  for (const Kind& k : KINDS) {
    World::Reset();
    CreatureGenerator* g = k.make({});
    int lefts = 0, rights = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      Random::Seed(seed);
      const bool right = Random::Value() > 0.5f;
      // Seeding again makes the generator's first draw equal the value just read. This works only
      // as long as the side is the first thing it draws.
      Random::Seed(seed);
      // The qualified call goes past the fluff generator's own Reset, which leaves its creatures
      // out; the field would then hold more than one.
      g->ObjectPool::Reset();
      // The create methods have a different name in each kind, so the concrete type has to be
      // found first.
      if (auto* b = dynamic_cast<BirdGenerator*>(g)) b->CreateBird();
      else if (auto* f = dynamic_cast<FluffGenerator*>(g)) f->CreateFluff();
      else dynamic_cast<SpookGenerator*>(g)->CreateSpook();
      ASSERT_EQ(g->OnField().size(), 1u);
      EXPECT_EQ(g->OnField()[0]->transform.Position().x, right ? 5.0f : -5.0f) << k.name << " seed " << seed;
      (right ? rights : lefts)++;
    }
    // Guards against a run of seeds that all fall on one side, which would leave the other side
    // untested.
    EXPECT_GT(lefts, 5) << k.name;
    EXPECT_GT(rights, 5) << k.name;
  }
}

// The two ranges lie on either side of zero, so the sign of x tells which side was drawn. An even
// draw puts about 100 of 200 birds on the left with a spread of about 7, which keeps 50 and 150
// far from chance.
TEST_F(CreatureGeneratorTest, XStaysWithinTheSidesRange) {
  auto* g = MakeGenerator<BirdGenerator>({});
  g->leftPosition = {-5.5f, -4.5f};
  g->rightPosition = {4, 4.25f};
  for (int i = 0; i < 200; ++i) g->CreateBird();
  int lefts = 0;
  for (const Ref<Entity>& e : g->OnField()) {
    const float x = e->transform.Position().x;
    if (x < 0) {
      ++lefts;
      EXPECT_GE(x, -5.5f);
      EXPECT_LE(x, -4.5f);
    } else {
      EXPECT_GE(x, 4.0f);
      EXPECT_LE(x, 4.25f);
    }
  }
  EXPECT_GT(lefts, 50);
  EXPECT_LT(lefts, 150);
}

// The fifth frame brings the clock to 1.25 and one entity is made. It lacks the creature
// component, so it ends up inactive in the pool: listed by ObjectsOf but not by OnField.
TEST_F(CreatureGeneratorTest, AnEntityWithoutItsCreatureGoesStraightBack) {
  for (const Kind& k : KINDS) {
    World::Reset();
    CreatureGenerator* g = Start(k.make({.withCreature = false}));
    for (int i = 0; i < 5; ++i) World::Get().RunFrame(0.25f);
    EXPECT_TRUE(g->OnField().empty()) << k.name;
    ASSERT_EQ(g->ObjectsOf(k.name).size(), 1u) << k.name;
    EXPECT_FALSE(g->ObjectsOf(k.name)[0]->ActiveSelf()) << k.name;
  }
}

TEST_F(CreatureGeneratorTest, OnlyTheFluffResetLeavesItsCreaturesOut) {
  for (const Kind& k : KINDS) {
    World::Reset();
    CreatureGenerator* g = Start(k.make({}));
    for (int i = 0; i < 5; ++i) World::Get().RunFrame(0.25f);
    // The creature came on the fifth frame and set the clock to 0; this frame moves it to 0.5, so
    // a reset that clears it can be told from one that does not.
    World::Get().RunFrame(0.5f);
    ASSERT_EQ(g->OnField().size(), 1u) << k.name;
    // The pointer stays usable after Reset, since a pool reset deactivates its entities and does
    // not destroy them.
    Entity* out = g->OnField()[0].Get();
    g->Reset();
    // Going through std::string compares the characters; comparing the two char pointers would
    // compare addresses.
    const bool fluff = std::string(k.name) == "fluff";
    EXPECT_EQ(g->OnField().size(), fluff ? 1u : 0u) << k.name;
    EXPECT_EQ(out->ActiveSelf(), fluff) << k.name;
    if (fluff) {
      EXPECT_EQ(g->GetTimeAccum(), 0.0f);
      EXPECT_EQ(NextTime(g), 0.1f);  // the next wave's first tuft comes at once
    } else {
      EXPECT_EQ(g->GetTimeAccum(), 0.5f) << k.name << ": a pool reset leaves the clock alone";
    }
  }
}

}  // namespace
}  // namespace borvak::level_test
