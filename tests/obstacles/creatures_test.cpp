// The shipped creature templates, handed out by their generators and met by a player and the sweeper.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../level/level_fixture.h"
#include "audio/sound_manager.h"
#include "generation/bird_generator.h"
#include "generation/fluff_generator.h"
#include "generation/spook_generator.h"
#include "obstacles/bird.h"
#include "obstacles/fluff.h"
#include "obstacles/spook.h"
#include "persistence/save_data_config.h"
#include "persistence/stat_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"

namespace borvak::level_test {
namespace {

// A failed load is recorded with the loader's message but does not stop the test; the caller still
// gets a reference, one without a template behind it.
AssetRef<EntityTemplate> Shipped(const std::string& name) {
  std::string error;
  auto t = Assets::Load<EntityTemplate>(name, error);
  EXPECT_TRUE(t) << name << ": " << error;
  return AssetRef<EntityTemplate>(name, t);
}

// One shipped creature: how its generator hands it out, and what a scare adds to.
struct Creature {
  const char* tpl;
  const char* sound;
  const char* reaction;  // the state the creature's animation shows once scared
  // Picks out of the save data the one count that a scare of this creature raises by one.
  std::function<int(const SaveData&)> counter;
  // Makes the generator on the host create one creature on the wanted side and returns it: the
  // newest is the last in the generator's field list.
  std::function<Entity*(Entity* host, const AssetRef<EntityTemplate>&, bool right)> handOut;
};

// Finds the host's generator of type G, or adds one, and prepares it so that its next creature
// appears on the wanted side. Each side's range is narrowed to a single value, -4 or 4, so the
// place within a side is not left to chance.
template <class G>
G* Host(Entity* host, bool right) {
  auto* g = host->GetComponent<G>();
  if (!g) g = host->AddComponent<G>();
  g->leftPosition = {-4, -4};
  g->rightPosition = {4, 4};
  g->yPosition = 0;
  // The side draw takes the first value of the sequence; seed it to land on the wanted side.
  for (std::uint64_t seed = 1;; ++seed) {
    Random::Seed(seed);
    if ((Random::Value() > 0.5f) == right) {
      // Seeded again because the check above used up the first value; without this the generator
      // would draw the second one and could pick the other side. For the same reason nothing may
      // draw a random number between this call and the creation.
      Random::Seed(seed);
      return g;
    }
  }
}

const Creature CREATURES[] = {
    {"bird_jungle", "bird_chirp", "Fly", [](const SaveData& d) { return d.birdsScared; },
     [](Entity* h, const AssetRef<EntityTemplate>& t, bool right) {
       auto* g = Host<BirdGenerator>(h, right);
       g->creatureTemplate = t;
       g->CreateBird();
       return g->OnField().back().Get();
     }},
    {"fluff_grass", "fluff_rustle", "Fluff", [](const SaveData& d) { return d.grassFluffed; },
     [](Entity* h, const AssetRef<EntityTemplate>& t, bool right) {
       auto* g = Host<FluffGenerator>(h, right);
       g->creatureTemplate = t;
       g->CreateFluff();
       return g->OnField().back().Get();
     }},
    {"spook_frog", "frog_croak", "Spooked", [](const SaveData& d) { return d.frogsSpooked; },
     [](Entity* h, const AssetRef<EntityTemplate>& t, bool right) {
       auto* g = Host<SpookGenerator>(h, right);
       g->creatureTemplate = t;
       g->CreateSpook();
       return g->OnField().back().Get();
     }},
    {"spook_fish", "fish_splash", "Spooked", [](const SaveData& d) { return d.fishSpooked; },
     [](Entity* h, const AssetRef<EntityTemplate>& t, bool right) {
       auto* g = Host<SpookGenerator>(h, right);
       g->creatureTemplate = t;
       g->CreateSpook();
       return g->OnField().back().Get();
     }},
    {"spook_crab", "crab_click", "Spooked", [](const SaveData& d) { return d.crabsSpooked; },
     [](Entity* h, const AssetRef<EntityTemplate>& t, bool right) {
       auto* g = Host<SpookGenerator>(h, right);
       g->creatureTemplate = t;
       g->CreateSpook();
       return g->OnField().back().Get();
     }},
};

// Gives each test a statistics record, a sound manager and an empty host entity, to which Host
// adds generators as they are asked for.
class CreaturesTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Entity* s = Make("Stats");
    // Switched off while the component is added and its version set. Activation comes last, since
    // a manager that started earlier would not find the version in place.
    s->SetActive(false);
    stats = s->AddComponent<StatManager>();
    stats->sd.versionID = SaveDataConfig::CURRENT_VERSION;  // a record in place: nothing is read from disk
    s->SetActive(true);
    sound = Make("SoundManager")->AddComponent<SoundManager>();
    host = Make("Generators");
  }
  // A trigger far from the field until a test moves it onto a creature.
  static Entity* Collider(const std::string& name, const std::string& tag) {
    Entity* e = Make(name, tag);
    e->transform.SetPosition({0, -50, 0});
    e->AddComponent<BoxCollider>()->size = {1, 1.4f};
    return e;
  }
  // Puts the mover at the target's x and y and runs one step, so the contact has been dealt with
  // when this returns.
  static void MoveOnto(Entity* mover, const Entity* target) {
    const Vec3 p = target->transform.Position();
    mover->transform.SetPosition({p.x, p.y, 0});
    Step();
  }
  // The step matters: without one in which the two are apart, going away and back would be no new
  // contact, and a second pass could not count.
  static void MoveAway(Entity* mover) {
    mover->transform.SetPosition({0, -50, 0});
    Step();
  }
  // Names the clips now playing, one entry for each busy player. A clip playing twice is listed
  // twice, so comparing with a single name also checks that a scare starts its sound just once.
  std::vector<std::string> PlayingEffects() const {
    std::vector<std::string> out;
    for (const auto& r : sound->EffectPlayers())
      if (const AudioSource* s = r.Get(); s && s->IsPlaying()) out.push_back(s->clip.Name());
    return out;
  }
  static Animator* Anim(Entity* e) { return e->GetComponent<Animator>(); }

  StatManager* stats = nullptr;
  SoundManager* sound = nullptr;
  Entity* host = nullptr;
};

TEST_F(CreaturesTest, ThePlayerScaresEachCreatureEveryTimeAndTheSweeperTakesItBack) {
  for (const Creature& c : CREATURES) {
    SCOPED_TRACE(c.tpl);
    Entity* creature = c.handOut(host, Shipped(c.tpl), true);
    ASSERT_TRUE(creature);
    Entity* player = Collider("Player", "Player");
    Entity* sweeper = Collider("Sweeper", "Destroyer");
    // The statistics outlive the rows of this loop, so the test looks at the rise from here and
    // not at a fixed number.
    const int before = c.counter(stats->sd);

    MoveOnto(player, creature);
    EXPECT_EQ(c.counter(stats->sd), before + 1);
    EXPECT_EQ(PlayingEffects(), std::vector<std::string>{c.sound});
    // Gives the animator time to enter the reaction state before its name is read.
    Frames(2);
    ASSERT_TRUE(Anim(creature)->Enabled());
    EXPECT_EQ(Anim(creature)->CurrentStateName(0), c.reaction);

    MoveAway(player);
    MoveOnto(player, creature);
    EXPECT_EQ(c.counter(stats->sd), before + 2);  // a second pass counts again

    if (creature->ActiveSelf()) {  // some fly or dive off and go back by themselves
      MoveOnto(sweeper, creature);
      EXPECT_FALSE(creature->ActiveSelf());
    }
    // Whether it was swept or went back by itself, the creature must have left its generator's
    // field list.
    for (const Ref<Entity>& r : host->GetComponent<Generator>()->OnField()) EXPECT_NE(r.Get(), creature);
    // A sound still playing would turn up in the next row's list of effects.
    for (const auto& p : sound->EffectPlayers()) p->Stop();
    Entity::Destroy(player);
    Entity::Destroy(sweeper);
    // Each row needs a new host: GetComponent<Generator> above takes whichever generator it finds,
    // and Host would hand the frog's SpookGenerator on to the fish. The frame after it lets the
    // destruction take effect.
    Entity::Destroy(host);
    Frames(1);
    host = Make("Generators");
  }
}

TEST_F(CreaturesTest, FlyingOffAndDivingHandTheCreatureBackAtTheEnd) {
  for (const char* tpl : {"bird_cliff", "spook_frog", "spook_fish", "spook_crab"}) {
    SCOPED_TRACE(tpl);
    // Matches the first five letters only, so bird_cliff finds the bird_jungle entry and all three
    // spook templates find spook_frog. That is enough here, because only handOut is used and it is
    // given the template from tpl; the entry's sound and counter need not fit.
    const Creature& c = *std::find_if(std::begin(CREATURES), std::end(CREATURES), [&](const Creature& k) {
      return std::string(k.tpl).substr(0, 5) == std::string(tpl).substr(0, 5);
    });
    Entity* creature = c.handOut(host, Shipped(tpl), false);
    Entity* player = Collider("Player", "Player");
    MoveOnto(player, creature);
    Seconds(1.2);
    // There is no sweeper in this test, so a creature that is inactive after 1.2 s has handed
    // itself back.
    EXPECT_FALSE(creature->ActiveSelf());
    EXPECT_TRUE(host->GetComponent<Generator>()->OnField().empty());
    Entity::Destroy(player);
    Entity::Destroy(host);
    Frames(1);
    host = Make("Generators");
  }
}

TEST_F(CreaturesTest, PreparingMultipliesTheFacingByTheSide) {
  using Side = Bird::Side;
  // The side is a factor on the current scale, not a new value for it: starting at 1, LEFT gives
  // -1 and a second LEFT gives 1 again, while RIGHT changes nothing.
  struct Case {
    std::vector<Side> sides;
    float scaleX;
  } cases[] = {
      {{Side::RIGHT}, 1},
      {{Side::LEFT}, -1},
      {{Side::LEFT, Side::RIGHT}, -1},  // reused from the left, it keeps facing as it did
      {{Side::LEFT, Side::LEFT}, 1},
  };
  for (const Case& c : cases) {
    Entity* e = Make("Creature", "Stationary");
    auto* bird = e->AddComponent<Bird>();
    auto* fluff = e->AddComponent<Fluff>();
    auto* spook = e->AddComponent<Spook>();
    for (Side s : c.sides) bird->ResetAndPositionBird(s);
    EXPECT_EQ(e->transform.LocalScale().x, c.scaleX);
    // The three components share one entity and so one scale. Without going back to 1, the single
    // LEFT row would start the tuft at -1 and end at 1.
    e->transform.SetLocalScale({1, 1, 1});
    // The cast carries Bird's value over, so this relies on LEFT and RIGHT having the same numbers
    // in all three Side types.
    for (Side s : c.sides) fluff->ResetAndPosition(static_cast<Fluff::Side>(s));
    EXPECT_EQ(e->transform.LocalScale().x, c.scaleX);
    e->transform.SetLocalScale({1, 1, 1});
    for (Side s : c.sides) spook->ResetSide(static_cast<Spook::Side>(s));
    EXPECT_EQ(e->transform.LocalScale().x, c.scaleX);
    EXPECT_EQ(e->transform.LocalScale().y, 1.0f);
    Entity::Destroy(e);
    Frames(1);
  }
}

TEST_F(CreaturesTest, HandedOutCreaturesStartAtRestAndGoBackToTheirGenerator) {
  auto* birdGen = Host<BirdGenerator>(host, false);
  birdGen->creatureTemplate = Shipped("bird_grass");
  birdGen->CreateBird();
  Bird* bird = birdGen->OnField().back()->GetComponent<Bird>();
  EXPECT_EQ(bird->GetTransform().LocalScale().x, -1.0f);
  const std::string colour(Anim(bird->GetEntity())->controller.Name());
  // Which of the two colours comes up is not fixed by the test, so either one passes.
  EXPECT_TRUE(colour == "bird_brown" || colour == "bird_yellow") << colour;
  // Ending the flight by hand must do both things: take the bird off the field list and switch its
  // entity off.
  bird->BirdEnd();
  EXPECT_TRUE(birdGen->OnField().empty());
  EXPECT_FALSE(bird->GetEntity()->ActiveSelf());

  // A tuft stays still until scared, and a reused one shows its whole tuft again.
  auto* fluffGen = Host<FluffGenerator>(host, true);
  fluffGen->creatureTemplate = Shipped("fluff_reed");
  fluffGen->CreateFluff();
  Entity* tuft = fluffGen->OnField().back().Get();
  EXPECT_FALSE(Anim(tuft)->Enabled());
  Entity* player = Collider("Player", "Player");
  MoveOnto(player, tuft);
  Seconds(1);
  EXPECT_EQ(tuft->GetComponent<SpriteRenderer>()->sprite.Name(), "fluff_reed_2");
  MoveAway(player);
  fluffGen->RemoveObject(tuft);
  fluffGen->CreateFluff();
  // Being the same entity is what gives the next checks their meaning: the whole tuft must come
  // from a reset, not from a new copy.
  ASSERT_EQ(fluffGen->OnField().back().Get(), tuft);
  EXPECT_FALSE(Anim(tuft)->Enabled());
  EXPECT_EQ(tuft->GetComponent<SpriteRenderer>()->sprite.Name(), "fluff_reed_0");

  // A frog idles from the start; a crab lies still.
  struct Case {
    const char* tpl;
    bool animated;
  } spooks[] = {{"spook_frog", true}, {"spook_crab", false}};
  for (const Case& c : spooks) {
    auto* g = Host<SpookGenerator>(host, true);
    g->creatureTemplate = Shipped(c.tpl);
    g->CreateSpook();
    Entity* e = g->OnField().back().Get();
    EXPECT_EQ(Anim(e)->Enabled(), c.animated) << c.tpl;
    if (c.animated) {
      // Only the frog's animator is running, so only it is asked for a state.
      EXPECT_EQ(Anim(e)->CurrentStateName(0), Spook::PRESPOOK_ANIM_STATE_NAME) << c.tpl;
    }
    e->GetComponent<Spook>()->SpookEnd();
    EXPECT_TRUE(g->OnField().empty()) << c.tpl;
  }
}

TEST_F(CreaturesTest, ASpookCriesOutOnlyWhileTheGameIsNotOver) {
  MakePlayer(0);
  GameManager* gm = MakeLevel(50);
  Step();
  auto* g = Host<SpookGenerator>(host, true);
  g->creatureTemplate = Shipped("spook_frog");
  g->CreateSpook();
  Spook* frog = g->OnField().back()->GetComponent<Spook>();
  frog->GotSpooked();
  EXPECT_EQ(PlayingEffects(), std::vector<std::string>{"frog_croak"});
  // The first croak has to be silenced, or it would still be listed below and hide whether the
  // second call made a sound.
  for (const auto& p : sound->EffectPlayers()) p->Stop();
  gm->PlayerDeadLevel(false);
  frog->GotSpooked();
  EXPECT_TRUE(PlayingEffects().empty());
}

}  // namespace
}  // namespace borvak::level_test
