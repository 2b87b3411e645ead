// The boss's two attacks: the arm's sweep of its lane and the spit's glob, with the glob's pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/goo_arm.h"
#include "bosses/goo_glob.h"
#include "bosses/goo_glob_attack.h"
#include "bosses/goo_glob_pool.h"
#include "bosses_fixture.h"
#include "core/lane_object.h"
#include "core/level_link.h"
#include "platform/entity_template.h"
#include "platform/random.h"
#include "platform/world.h"

namespace borvak::boss_test {
namespace {

// Gives one definition for each standard lane, all with the same height and width, so a lane's
// index picks the same x here as in the list of lanes. The spit's tests call it with y = -10 for
// the arm placement that the spit needs beside its own lane list.
std::vector<ArmLaneDef> FiveLanes(float y = -9, float xScale = 0.75f) {
  std::vector<ArmLaneDef> defs;
  for (float x : LaneObject::STANDARD_FIVE_LANE) defs.push_back({x, y, xScale});
  return defs;
}

// The arm's entity stays inactive after set-up and no lane is chosen, so AttackLane() is -1 until
// a test launches. The test of an arm with no valid lane depends on that starting state.
class GooArmTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    level = MakeLevel();
    pool = MakePool();
    fx = Make("Effects")->AddComponent<FakeEffects>();
    Entity* e = Hold("Arm");
    // The y scale differs from 1 so that the launch test can tell a change of width alone from a
    // reset of the whole scale.
    e->transform.SetLocalScale({1, 1.5f, 1});
    arm = e->AddComponent<GooArm>();
    arm->armLaneDefs = FiveLanes();
  }
  // Something the sweep may take in lane `lane` at height y, handed out by the pool.
  Entity* Pooled(const std::string& name, const char* tag, int lane, float y) {
    Entity* e = pool->Own(Make(name, tag));
    e->transform.SetPosition({LaneObject::lanes()[static_cast<std::size_t>(lane)], y, 0});
    e->AddComponent<BoxCollider>()->size = {1, 0.5f};
    return e;
  }
  // The lane is drawn at random, so a test must read it back and place its objects by it; a seed
  // only makes the draw repeatable.
  int Launch() {
    arm->LaunchAttack();
    return arm->AttackLane();
  }
  FakeLevel* level = nullptr;
  FakePool* pool = nullptr;
  FakeEffects* fx = nullptr;
  GooArm* arm = nullptr;
};

TEST_F(GooArmTest, LaunchShowsTheArmAtItsLanesPlaceAndWidth) {
  Random::Seed(5);
  // Twenty draws give different lanes a chance to come up. Hiding the arm at the end of each turn
  // makes the next check that it is active mean something.
  for (int i = 0; i < 20; ++i) {
    const int lane = Launch();
    ASSERT_TRUE(lane >= 0 && lane < 5) << lane;
    const Entity* e = arm->GetEntity();
    EXPECT_TRUE(e->ActiveSelf());
    EXPECT_FLOAT_EQ(e->transform.Position().x, LaneObject::lanes()[static_cast<std::size_t>(lane)]);
    EXPECT_FLOAT_EQ(e->transform.Position().y, -9);
    EXPECT_FLOAT_EQ(e->transform.LocalScale().x, 0.75f);
    EXPECT_FLOAT_EQ(e->transform.LocalScale().y, 1.5f) << "the arm keeps its length";
    arm->ArmComplete();
    EXPECT_FALSE(e->ActiveSelf());
  }
}

TEST_F(GooArmTest, TheSlamSweepsItsLaneAndKnocksOutThePlayerWhereverTheRayMeetsThem) {
  Random::Seed(1);
  const int lane = Launch();
  // The modulo wraps the neighbour round, so lane 4 gets lane 0 and the index stays within the
  // five lanes.
  const int other = (lane + 1) % 5;
  Entity* rock = Pooled("Rock", "Rock", lane, -6);
  Entity* pickup = Pooled("Pickup", "Collectable", lane, 2);
  Entity* beyond = Pooled("Beyond", "Rock", lane, 9);  // above the ray's end, 6.83
  Entity* neighbour = Pooled("Neighbour", "Rock", other, 0);
  Entity* player = MakePlayer(LaneObject::lanes()[static_cast<std::size_t>(lane)], 4);
  // The sweep runs upwards from the arm, so it meets the rock at -6, then the pickup at 2, then
  // the player at 4. The expected order of the pool's calls rests on these heights.
  arm->HitGround();
  EXPECT_FALSE(rock->ActiveSelf());
  EXPECT_FALSE(pickup->ActiveSelf());
  EXPECT_TRUE(beyond->ActiveSelf());
  EXPECT_TRUE(neighbour->ActiveSelf());
  EXPECT_EQ(pool->calls, (std::vector<std::string>{"TakeBack:Rock", "TakeBack:Pickup"})) << "in the ray's order";
  EXPECT_EQ(level->calls, std::vector<std::string>{"PlayerDeadLevel"}) << "behind two objects, still knocked out";
  EXPECT_TRUE(player->ActiveSelf()) << "the level hides the player, the arm does not";
  EXPECT_EQ(fx->calls, (std::vector<std::string>{"hit", "vibrate 250"}));

  // A player in another lane is left alone.
  level->calls.clear();
  player->transform.SetPosition({LaneObject::lanes()[static_cast<std::size_t>(other)], 4, 0});
  arm->HitGround();
  EXPECT_TRUE(level->calls.empty());
}

TEST_F(GooArmTest, ASweepThatMeetsMoreThanTenObjectsTakesTheFirstTenAndLeavesTheRest) {
  Random::Seed(2);
  const int lane = Launch();
  std::vector<Entity*> rocks;
  // The heights run from -8 to -8 + 1.2 * 11 = 5.2, all under the ray's end at 6.83, so only the
  // limit on targets can spare a rock. The 1.2 spacing is wider than a rock's 0.5 height, so no
  // two overlap and their order along the ray is certain.
  for (int i = 0; i < 12; ++i) rocks.push_back(Pooled("Rock" + std::to_string(i), "Rock", lane, -8 + 1.2f * i));
  arm->HitGround();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(rocks[static_cast<std::size_t>(i)]->ActiveSelf(), i >= GooArm::MAX_ARM_RAYCAST_TARGETS) << i;
}

TEST_F(GooArmTest, AnArmWithNoValidLaneStrikesNothingButStillLands) {
  // Both the rock and the player stand where a strike up the middle could reach them. Lane -1 must
  // never be used as an index into the lanes; the sweep has to be skipped while the landing
  // effects still come.
  Entity* rock = Pooled("Rock", "Rock", 2, 0);
  MakePlayer(0, 2);
  arm->HitGround();  // before any launch: lane -1
  EXPECT_TRUE(rock->ActiveSelf());
  EXPECT_TRUE(level->calls.empty());
  EXPECT_EQ(fx->calls, (std::vector<std::string>{"hit", "vibrate 250"}));
}

class GooGlobTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    level = MakeLevel();
    // The later timings follow from these values: a glob that starts at y = -13 and climbs 4 a
    // second to 15 has 28 units to cover, which takes 7 seconds.
    globTemplate = Template("glob", {{"name", "Glob"},
                                                 {"components", {{{"type", "KinematicBody"}},
                                                                 {{"type", "CircleCollider"}, {"radius", 0.4}},
                                                                 {{"type", "GooGlob"}, {"speed", 4}, {"yDest", 15}}}}});
    Entity* e = Hold("Spit");
    spit = e->AddComponent<GooGlobAttack>();
    // The 0.1 shift and the 1.2 width set these definitions apart from the arm's, so a glob placed
    // from the wrong list, or straight from the lane, would fail the position check.
    for (float x : LaneObject::STANDARD_FIVE_LANE) spit->attackLaneDefs.push_back({x + 0.1f, 1.2f});
    spit->armLaneDefs = FiveLanes(-10);
    // The pool shares the spit's inactive entity, so it can't start on its stock until the first
    // launch switches that entity on. Its template and count are set before then.
    pool = e->AddComponent<GooGlobPool>();
    pool->glob = globTemplate;
    pool->numPregen = 3;
  }
  // The pool is asked by the template's name, "glob", not by the entity's name, "Glob". References
  // whose glob has gone are left out.
  std::vector<Entity*> Globs() const {
    std::vector<Entity*> out;
    for (const Ref<Entity>& r : pool->ObjectsOf("glob"))
      if (Entity* g = r.Get()) out.push_back(g);
    return out;
  }
  // Returns the first active glob, which is enough because these tests have at most one in the air
  // at a time. Null means that none is flying.
  Entity* Flying() const {
    for (Entity* g : Globs())
      if (g->ActiveSelf()) return g;
    return nullptr;
  }
  FakeLevel* level = nullptr;
  AssetRef<EntityTemplate> globTemplate;
  GooGlobAttack* spit = nullptr;
  GooGlobPool* pool = nullptr;
};

TEST_F(GooGlobTest, ThePoolMakesItsStockAFrameApartOnceTheSpitFirstShows) {
  EXPECT_TRUE(Globs().empty()) << "nothing before the spit's entity is first active";
  // The launch makes the first glob at once, the next frame brings the second, and five more
  // frames end at three, so the stock stops at numPregen.
  spit->LaunchAttack();
  EXPECT_EQ(Globs().size(), 1u);
  Frames(1);
  EXPECT_EQ(Globs().size(), 2u);
  Frames(5);
  EXPECT_EQ(Globs().size(), 3u);
  for (Entity* g : Globs()) EXPECT_FALSE(g->ActiveSelf());
}

TEST_F(GooGlobTest, TheSweepOfALaterRunFindsTheGlobsOfAWorldDroppedWithoutItsHooksGone) {
  spit->LaunchAttack();
  Frames(5);
  // The globs' own clean-up does not run here, so their handlers are still on the static event
  // when it is raised below. Reaching the end without a crash is the whole check.
  World::Reset();  // as a second run in one process starts
  LevelLink::destroyObjects.Raise();
  SUCCEED() << "the handlers of the dropped globs read them as gone";
}

TEST_F(GooGlobTest, AGlobRisesUpItsLaneAtItsSpeedFromBelowTheField) {
  Random::Seed(4);
  spit->LaunchAttack();
  Frames(5);
  const int lane = spit->AttackLane();
  spit->ReleaseGlob();
  EXPECT_FALSE(spit->GetEntity()->ActiveSelf()) << "the spit goes as the glob leaves";
  Entity* g = Flying();
  ASSERT_NE(g, nullptr);
  const float x = LaneObject::lanes()[static_cast<std::size_t>(lane)] + 0.1f;
  EXPECT_FLOAT_EQ(g->transform.Position().x, x);
  EXPECT_FLOAT_EQ(g->transform.Position().y, -13);
  EXPECT_FLOAT_EQ(g->transform.LocalScale().x, 1.2f);
  const double from = Time::GameTime();
  RealSeconds(1);
  // Adding 13 turns the height into the distance climbed from -13. It is compared with the game
  // time that really passed, since the run advances in whole frames and may not last exactly one
  // second.
  const float risen = g->transform.Position().y + 13;
  EXPECT_NEAR(risen, 4 * (Time::GameTime() - from), 0.1);
  EXPECT_FLOAT_EQ(g->transform.Position().x, x) << "straight up its lane";
}

TEST_F(GooGlobTest, AGlobKnocksOutThePlayerItMeetsAndLeavesWithTheSweepOrAtItsDestination) {
  Random::Seed(4);
  spit->LaunchAttack();
  const int lane = spit->AttackLane();
  spit->ReleaseGlob();
  // The player stands 3 units above the glob's start, so at 4 a second they meet within 0.75
  // seconds, well inside the 1.5 that follow. The glob flies on after the hit, which the next
  // lines need.
  Entity* player = MakePlayer(LaneObject::lanes()[static_cast<std::size_t>(lane)], -10);
  RealSeconds(1.5);
  EXPECT_EQ(level->calls, std::vector<std::string>{"PlayerDeadLevel"});
  Entity* g = Flying();
  ASSERT_NE(g, nullptr);
  LevelLink::destroyObjects.Raise();
  EXPECT_FALSE(g->ActiveSelf()) << "a won wave or an ended game sweeps the globs away";

  // One that misses rises to its destination beyond the field and goes back for the next spit.
  Entity::Destroy(player);
  // With the player gone, nothing stands in the way of the second glob, whichever lane is drawn.
  spit->LaunchAttack();
  spit->ReleaseGlob();
  g = Flying();
  ASSERT_NE(g, nullptr);
  // At 6.5 seconds the glob is near y = 13 and must still fly; a second later it has had time to
  // pass 15.
  RealSeconds(28.0 / 4 - 0.5);
  EXPECT_TRUE(g->ActiveSelf());
  RealSeconds(1);
  EXPECT_FALSE(g->ActiveSelf());
  // The stock stays at one because both releases hide the spit before a frame passes, leaving the
  // pool no time to make its second glob. A count of two would mean the returned glob was not used
  // again.
  EXPECT_EQ(Globs().size(), 1u) << "the glob that came back is the one sent out again";
}

}  // namespace
}  // namespace borvak::boss_test
