// Every shipped scene and template loads, and every value the game divides by or indexes with is in range, so a
// bad value fails here instead of freezing a level. Loading holds each bounded number to its bounds
// (docs/scene-format.md), so a shipped value outside them fails the load here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../level/level_fixture.h"
#include "bosses/goo_arm.h"
#include "bosses/goo_boss.h"
#include "bosses/goo_glob_attack.h"
#include "bosses/rsd.h"
#include "bosses/story_boss.h"
#include "effects/glitch_manager.h"
#include "generation/creature_generator.h"
#include "generation/generation_algorithm.h"
#include "generation/pickup_generator.h"
#include "generation/rock_generator.h"
#include "generation/single_template_generator.h"

namespace borvak::level_test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> SceneFiles() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(fs::path(BORVAK_ASSET_DIR) / "scenes"))
    if (e.path().extension() == ".json" && e.path().stem() != "scene_list") out.push_back(e.path());
  return out;
}

class ShippedScenesTest : public LevelTest {};

TEST_F(ShippedScenesTest, EveryShippedSceneLoads) {
  for (const fs::path& p : SceneFiles()) {
    World::Reset();
    const SceneLoadResult r = World::Get().LoadScene(p.string());
    EXPECT_TRUE(r.ok) << p << ": " << r.error;
  }
}

// Templates a scene names only in a field (a pool's object, a popup) are read when first used; read them all.
TEST_F(ShippedScenesTest, EveryShippedTemplateLoads) {
  int templates = 0;
  for (const auto& e : fs::directory_iterator(fs::path(BORVAK_ASSET_DIR) / "templates")) {
    if (e.path().extension() != ".json") continue;
    ++templates;
    std::string error;
    EXPECT_TRUE(Assets::Load<EntityTemplate>(e.path().stem().string(), error)) << e.path() << ": " << error;
  }
  EXPECT_GT(templates, 0);
}

// Read from the loaded scene, so a value a level takes from its template or sets in an override counts.
TEST_F(ShippedScenesTest, LevelValuesStayWhereTheGameCanUseThem) {
  int levels = 0;
  for (const fs::path& p : SceneFiles()) {
    World::Reset();
    ASSERT_TRUE(World::Get().LoadScene(p.string()).ok) << p;
    const GameManager* gm = World::Get().FindComponent<GameManager>();
    if (!gm) continue;
    ++levels;
    const std::string where = p.filename().string();
    Entity* level = gm->GetEntity();
    EXPECT_TRUE(gm->numLanes == 3 || gm->numLanes == 5 || gm->numLanes == 7) << where;
    LaneObject::SetNumberOfLanes(gm->numLanes);
    if (gm->isWideLayout) LaneObject::SetWideLaneLayout();
    EXPECT_GE(static_cast<int>(LaneObject::lanes().size()), gm->numLanes) << where;
    EXPECT_GE(gm->numWaves, 1) << where;

    const GenerationAlgorithm* ga = level->GetComponent<GenerationAlgorithm>();
    if (!ga) continue;
    const std::vector<DifficultyPoint>* curves[] = {&ga->zps_dps, &ga->speed_dps, &ga->crack_dps, &ga->fallingDiff_dps,
                                                    &ga->fallingSpeed_dps};
    for (const auto* c : curves) {
      ASSERT_FALSE(c->empty()) << where;
      for (std::size_t i = 1; i < c->size(); ++i) EXPECT_LT((*c)[i - 1].wave, (*c)[i].wave) << where;
    }
    EXPECT_GE(ga->bossWaveInterval, 1) << where;
    EXPECT_GT(ga->crackDevDiv, 0) << where;
    EXPECT_GT(ga->fallingDevDiv, 0) << where;
    for (int wave = 0; wave <= 200; ++wave) {
      const bool boss = wave >= ga->firstBossWave;  // any of these may be a boss wave, depending on the cycle
      const float zps = GenerationAlgorithm::DetermineDifficulty(wave, ga->zps_dps) - (boss ? ga->bossDecreaseZPS : 0);
      const float speed =
          GenerationAlgorithm::DetermineDifficulty(wave, ga->speed_dps) - (boss ? ga->bossDecreaseSpeed : 0);
      ASSERT_GT(zps, 0) << where << " wave " << wave;
      ASSERT_GT(speed, 0) << where << " wave " << wave;
      ASSERT_GT(GenerationAlgorithm::DetermineDifficulty(wave, ga->crack_dps), 0) << where << " wave " << wave;
      ASSERT_GT(GenerationAlgorithm::DetermineDifficulty(wave, ga->fallingDiff_dps), 0) << where;
    }
    if (const PickupGenerator* pg = level->GetComponent<PickupGenerator>()) {
      EXPECT_FALSE(pg->pickups.empty()) << where;
      EXPECT_EQ(pg->relativeProb.size(), pg->pickups.size()) << where;
      for (float w : pg->relativeProb) EXPECT_GT(w, 0) << where;
    }
    if (const RockGenerator* rg = level->GetComponent<RockGenerator>()) {
      EXPECT_FALSE(rg->m_RockTemplates.empty()) << where;
    }
    std::vector<SingleTemplateGenerator*> dropping;
    level->GetComponents(dropping);
    for (const SingleTemplateGenerator* g : dropping) EXPECT_TRUE(g->template_) << where << " " << g->TypeName();
    // Creatures: an interval that can reach zero would hand one out every frame, and without a sweeper
    // tagged "Destroyer" none would ever go back to its pool.
    std::vector<CreatureGenerator*> creatures;
    level->GetComponents(creatures);
    for (const CreatureGenerator* g : creatures) {
      const std::string what = where + " " + std::string(g->TypeName());
      EXPECT_TRUE(g->creatureTemplate) << what;
      EXPECT_NE(std::find(gm->generators.begin(), gm->generators.end(), Ref<Generator>(const_cast<CreatureGenerator*>(g))),
                gm->generators.end())
          << what << " is not in the controller's generators, so it is never switched on";
      EXPECT_GT(g->secBtwn - (g->randomTiming ? g->maxSecBtwnRand : 0.0f), 0) << what;
      EXPECT_LE(g->leftPosition.min, g->leftPosition.max) << what;
      EXPECT_LE(g->rightPosition.min, g->rightPosition.max) << what;
      EXPECT_NE(Entity::FindWithTag("Destroyer"), nullptr) << what;
    }
  }
  EXPECT_GE(levels, 4);
}

// The boss comes to every arcade level, the arm to some and the spit to the others, with its own music.
TEST_F(ShippedScenesTest, EveryArcadeLevelHasTheBossAndBothAttacksArePlayed) {
  int arms = 0, spits = 0;
  for (const char* scene : {"g_jungle", "g_river", "g_grass", "g_cliff"}) {
    SCOPED_TRACE(scene);
    World::Reset();
    ASSERT_TRUE(World::Get().LoadScene(scene).ok);
    const Entity* tagged = Entity::FindWithTag("Boss");
    const GooBoss* boss = tagged ? tagged->GetComponent<GooBoss>() : nullptr;
    ASSERT_NE(boss, nullptr);
    const Entity* attack = boss->gooAttackGO.Get();
    ASSERT_NE(attack, nullptr);
    arms += attack->GetComponent<GooArm>() != nullptr;
    spits += attack->GetComponent<GooGlobAttack>() != nullptr;
    EXPECT_TRUE(boss->gooLineGO);
    EXPECT_GT(boss->attackIntervalTime - boss->attackIntervalDiff, 0);
    const GenerationAlgorithm* ga = World::Get().FindComponent<GenerationAlgorithm>();
    ASSERT_NE(ga, nullptr);
    EXPECT_EQ(ga->bossMusix.Name(), "boss_music");
    EXPECT_TRUE(ga->goovakOverride);
  }
  EXPECT_EQ(arms, 2);
  EXPECT_EQ(spits, 2);
}

// Every level opens with the start sign; each escape has its chaser, dangerous at its edge; the take-off
// run has its glitch, whose objects are there from the start.
TEST_F(ShippedScenesTest, StoryLevelsHaveTheirSignChasersAndGlitch) {
  for (const fs::path& p : SceneFiles()) {
    World::Reset();
    ASSERT_TRUE(World::Get().LoadScene(p.string()).ok) << p;
    if (!World::Get().FindComponent<GameManager>()) continue;
    const RSD* sign = World::Get().FindComponent<RSD>();
    ASSERT_NE(sign, nullptr) << p;
    EXPECT_NE(sign->GetEntity()->name.find("RSD_"), std::string::npos) << p;
    EXPECT_EQ(sign->GetEntity()->tag, "Stationary") << p;
  }
  for (const char* scene : {"g_cave_escape", "g_plane_escape"}) {
    SCOPED_TRACE(scene);
    World::Reset();
    ASSERT_TRUE(World::Get().LoadScene(scene).ok);
    const StoryBoss* chaser = World::Get().FindComponent<StoryBoss>();
    ASSERT_NE(chaser, nullptr);
    EXPECT_FALSE(chaser->difficultySpeed.empty());
    std::vector<Collider*> edges;
    chaser->GetEntity()->GetComponentsInChildren(edges);
    ASSERT_FALSE(edges.empty());
    EXPECT_EQ(edges.front()->GetEntity()->tag, "Deathplane");
  }
  World::Reset();
  ASSERT_TRUE(World::Get().LoadScene("g_plane_escape").ok);
  const GlitchManager* glitch = World::Get().FindComponent<GlitchManager>();
  ASSERT_NE(glitch, nullptr);
  ASSERT_FALSE(glitch->glitchObjects.empty());
  for (const Ref<Entity>& o : glitch->glitchObjects) {
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->ActiveInHierarchy()) << o->name << " makes its material with the designer's values only when active at load";
  }
}

}  // namespace
}  // namespace borvak::level_test
