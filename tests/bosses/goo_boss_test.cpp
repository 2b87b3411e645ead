/*
 * Follows the boss from arming to dismissal: Activate sets out the line, the player's contact with
 * it brings the boss in, the approach carries it to its place, and attacks then follow with a
 * pause before each until Deactivate. An attack that only notes its launch times takes the place
 * of the real ones, so the tests measure the cycle alone. That attack must hand back through
 * AttackCompleted for the next pause to begin. The last part writes small level files and loads
 * them, to check that the attack in use has enough lane definitions for the level.
 */
#include "bosses/goo_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "bosses_fixture.h"
#include "platform/random.h"
#include "platform/world.h"
#include "process_temp_dir.h"

namespace borvak::boss_test {
namespace {

class GooBossTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    level = MakeLevel();
    attackEntity = Hold("Attack");
    // The attack's ourBoss is still empty here, as the boss is made later from this entity. A test
    // that expects repeated launches must set it, or the attack never hands back.
    attack = attackEntity->AddComponent<CountingAttack>();
  }
  FakeLevel* level = nullptr;
  Entity* attackEntity = nullptr;
  CountingAttack* attack = nullptr;
};

TEST_F(GooBossTest, ActivationArmsTheLineAndThePlayerCrossingItOnceCallsTheBossIn) {
  GooBoss* boss = MakeBoss(attackEntity);
  attack->ourBoss = boss;
  Entity* b = boss->GetEntity();
  boss->Activate();
  EXPECT_TRUE(b->GetComponent<SpriteRenderer>()->Enabled());
  EXPECT_TRUE(line->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf()) << "armed, the boss itself stays away";

  // At -8 the player's top edge is at -7.3, well below the line's lower edge at -5.25, so this
  // step proves that being on the field is not enough.
  Entity* player = MakePlayer(2, -8);
  Step();
  EXPECT_FALSE(b->ActiveSelf()) << "nothing but the player's contact calls it";
  player->transform.SetPosition({2, -5, 0});
  Step();
  EXPECT_TRUE(b->ActiveSelf());
  EXPECT_FALSE(line->ActiveSelf()) << "the line goes on its first contact";
  const float startY = b->transform.Position().y;
  EXPECT_LT(startY, -13);

  // The boss climbs evenly over the approach (its first step came with the contact); at its end it stands in
  // place.
  const double contact = Time::GameTime();
  RealSeconds(0.5);
  // One step is added because the boss had already moved once when the contact time was read. The
  // climb is 6 units in one second, so half a second in it should be near y = -11.
  const double t = Time::GameTime() - contact + Time::StepLength();
  EXPECT_NEAR(b->transform.Position().y, -14 + 6 * t, 6 * 1.5 * Time::StepLength()) << "within a step of its climb";
  // This brings the approach to about 1.1 seconds, past its arrival time of 1, so the height must
  // be exactly the final one with no overshoot. The first attack is still at least 2 seconds away.
  RealSeconds(0.6);
  EXPECT_FLOAT_EQ(b->transform.Position().y, -8);
  EXPECT_TRUE(attack->launches.empty()) << "the first attack waits its pause";
}

TEST_F(GooBossTest, PausesBeforeAttacksLastTheIntervalGiveOrTakeItsDeviationInRealTime) {
  Random::Seed(3);
  GooBoss* boss = MakeBoss(attackEntity, 0.2f, 3, 1);
  attack->ourBoss = boss;
  boss->Activate();
  // The boss is brought in by hand, without a player or a contact with the line.
  boss->GetEntity()->SetActive(true);
  boss->Approach();
  Time::SetTimeScale(0.25f);  // a slowed moment lengthens nothing
  // Even if each pause took the full 4 seconds, eight would fill only 32 of these 36, which leaves
  // room for the approach.
  RealSeconds(36);
  Time::SetTimeScale(1);
  ASSERT_GE(attack->launches.size(), 8u);
  double shortest = 10, longest = 0;
  for (std::size_t i = 1; i < attack->launches.size(); ++i) {
    // The attack hands back in the same call that launches it, so the gap between two launches is
    // one pause with no attack time in it.
    const double pause = attack->launches[i] - attack->launches[i - 1];
    shortest = std::min(shortest, pause);
    longest = std::max(longest, pause);
  }
  // Launches fall on frames, so a measured pause can differ from the drawn one by a frame or so at
  // either end.
  EXPECT_GE(shortest, 2 - FRAME);
  EXPECT_LE(longest, 4 + 2 * FRAME);
  EXPECT_GT(longest - shortest, 0.5) << "the pauses are drawn, not fixed";
}

TEST_F(GooBossTest, DeactivationEndsTheCycleAndSendsBossLineAndAttackAway) {
  GooBoss* boss = MakeBoss(attackEntity, 0.2f, 1, 0);
  attack->ourBoss = boss;
  boss->Activate();
  boss->GetEntity()->SetActive(true);
  boss->Approach();
  // The approach takes 0.2 seconds and the pause exactly 1, so the first launch comes near 1.2 and
  // the second would come near 2.2. Stopping at 1.5 falls between them.
  RealSeconds(1.5);
  ASSERT_EQ(attack->launches.size(), 1u);
  // The counting attack never switches its entity on, so the test does, to give Deactivate
  // something to switch off.
  attackEntity->SetActive(true);
  boss->Deactivate();
  EXPECT_FALSE(boss->GetEntity()->ActiveSelf());
  EXPECT_FALSE(line->ActiveSelf());
  EXPECT_FALSE(attackEntity->ActiveSelf());
  // Three seconds would hold several more launches at this interval if the cycle were still
  // running.
  RealSeconds(3);
  EXPECT_EQ(attack->launches.size(), 1u) << "no attack after the wave is over";

  // The next boss wave starts the whole way again.
  boss->Activate();
  EXPECT_TRUE(line->ActiveSelf());
}

TEST_F(GooBossTest, AnApproachThatTakesNoTimePutsTheBossInPlaceAtOnce) {
  GooBoss* boss = MakeBoss(attackEntity, 0, 1, 0);
  attack->ourBoss = boss;
  boss->GetEntity()->SetActive(true);
  boss->Approach();
  // Checked before a frame has passed: with an arrival time of zero there is no share of the way
  // to work out, and dividing by it must not happen.
  EXPECT_FLOAT_EQ(boss->GetTransform().Position().y, -8);
  RealSeconds(1.1);
  EXPECT_EQ(attack->launches.size(), 1u);
}

TEST_F(GooBossTest, ALineWhoseEntityHasNoBossStillCallsItAndGoes) {
  // This entity has no GooBoss component, so the line can do no more than switch it on.
  Entity* stranger = Hold("Stranger");
  Entity* l = Make("Line");
  l->AddComponent<BoxCollider>()->size = {16, 0.5f};
  l->AddComponent<GooLine>()->gooBossGO = stranger;
  MakePlayer(0, 0);
  Step();
  EXPECT_TRUE(stranger->ActiveSelf());
  EXPECT_FALSE(l->ActiveSelf());
}

}  // namespace
}  // namespace borvak::boss_test

namespace borvak::boss_test {
namespace {

// A level of `lanes` lanes with a boss whose attack in use has `inUse` lane definitions, and a second,
// unused attack with `unused` of them.
std::string WriteLevel(const std::string& name, int lanes, const char* attack, int inUse, int unused) {
  auto defs = [](int n, bool arm) {
    // Starting from an explicit array keeps a count of zero as an empty list; a default json value
    // would be written as null instead.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
      list.push_back(arm ? nlohmann::json{{"xPos", i}, {"yPos", -9}, {"xScale", 1}} : nlohmann::json{{"xPos", i}, {"xScale", 1}});
    return list;
  };
  const bool arm = std::string(attack) == "Arm";
  const nlohmann::json armComp = {{"type", "GooArm"}, {"ourBoss", "GooBoss"}, {"armLaneDefs", defs(arm ? inUse : unused, true)}};
  // Both of the spit's lists get the same count, so a short spit is short in both, and the
  // expected message names attackLaneDefs.
  const nlohmann::json spitComp = {{"type", "GooGlobAttack"},
                                   {"ourBoss", "GooBoss"},
                                   {"attackLaneDefs", defs(arm ? unused : inUse, false)},
                                   {"armLaneDefs", defs(arm ? unused : inUse, true)}};
  // The boss names its attack by entity name, and that entity comes later in the list and is
  // inactive, so the lane check has to work for both.
  const nlohmann::json scene = {
      {"entities",
       {{{"name", "GameManager"}, {"components", {{{"type", "GameManager"}, {"numLanes", lanes}}}}},
        {{"name", "GooBoss"}, {"tag", "Boss"}, {"components", {{{"type", "GooBoss"}, {"gooAttackGO", attack}}}}},
        {{"name", "Arm"}, {"active", false}, {"components", {armComp}}},
        {{"name", "Spit"}, {"active", false}, {"components", {spitComp}}}}}};
  const std::string path = borvak_test::ProcessTempDir() + name + ".json";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path) << scene.dump(1);
  return path;
}

TEST_F(BossTest, AnAttackWithFewerLaneDefinitionsThanTheLevelHasLanesIsRefusedAtLoad) {
  // The unused attack's count shows which one is judged: arm_covers loads although the spit has no
  // definitions, and arm_short is refused although the spit has all seven. Having more definitions
  // than lanes is fine, as with 7 for 3.
  struct Case {
    const char* name;
    int lanes;
    const char* attack;
    int inUse, unused;
    const char* refusal;  // null: it loads
  } cases[] = {
      {"arm_covers", 5, "Arm", 5, 0, nullptr},
      {"arm_more", 3, "Arm", 7, 0, nullptr},
      {"arm_short", 7, "Arm", 5, 7, "entity 'Arm', component 'GooArm', field 'armLaneDefs', 5 lane definitions for a level of 7"},
      {"spit_covers", 3, "Spit", 3, 0, nullptr},
      {"spit_short", 5, "Spit", 3, 5, "component 'GooGlobAttack', field 'attackLaneDefs', 3 lane definitions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteLevel(c.name, c.lanes, c.attack, c.inUse, c.unused);
    // Each case starts from an empty world, so nothing from the level before can affect the load.
    World::Reset();
    const SceneLoadResult r = World::Get().LoadScene(path);
    if (!c.refusal) {
      EXPECT_TRUE(r.ok) << r.error;
      continue;
    }
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    // The expected text is only a part of the message, which must also name the level's file.
    EXPECT_NE(r.error.find(c.refusal), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace borvak::boss_test
