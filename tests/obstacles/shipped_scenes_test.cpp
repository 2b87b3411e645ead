// Every shipped scene loads, and every value the game divides by or indexes with is in range, so a bad value
// fails here instead of freezing a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../level/level_fixture.h"
#include "generation/generation_algorithm.h"

namespace borvak::level_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<fs::path> SceneFiles() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(fs::path(BORVAK_ASSET_DIR) / "scenes"))
    if (e.path().extension() == ".json" && e.path().stem() != "scene_list") out.push_back(e.path());
  return out;
}

const json* FindComponent(const json& entity, const std::string& type) {
  if (!entity.contains("components")) return nullptr;
  for (const json& c : entity["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

std::vector<DifficultyPoint> Curve(const json& ga, const char* key) {
  std::vector<DifficultyPoint> out;
  for (const json& p : ga.value(key, json::array())) out.push_back({p["wave"].get<int>(), p["value"].get<float>()});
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

TEST_F(ShippedScenesTest, LevelValuesStayWhereTheGameCanUseThem) {
  int levels = 0;
  for (const fs::path& p : SceneFiles()) {
    std::ifstream in(p);
    const json scene = json::parse(in);
    for (const json& e : scene["entities"]) {
      const json* gm = FindComponent(e, "GameManager");
      if (!gm) continue;
      ++levels;
      const std::string where = p.filename().string();
      const int lanes = gm->value("numLanes", 5);
      EXPECT_TRUE(lanes == 3 || lanes == 5 || lanes == 7) << where;
      LaneObject::SetNumberOfLanes(lanes);
      if (gm->value("isWideLayout", false)) LaneObject::SetWideLaneLayout();
      EXPECT_GE(static_cast<int>(LaneObject::lanes().size()), lanes) << where;
      EXPECT_GE(gm->value("numWaves", 5), 1) << where;

      const json* ga = FindComponent(e, "GenerationAlgorithm");
      if (!ga) continue;
      const char* curves[] = {"zps_dps", "speed_dps", "crack_dps", "fallingDiff_dps", "fallingSpeed_dps"};
      for (const char* key : curves) {
        const auto c = Curve(*ga, key);
        ASSERT_FALSE(c.empty()) << where << " " << key;
        for (std::size_t i = 1; i < c.size(); ++i) EXPECT_LT(c[i - 1].wave, c[i].wave) << where << " " << key;
      }
      const int firstBoss = ga->value("firstBossWave", 30);
      const int interval = ga->value("bossWaveInterval", 5);
      EXPECT_GE(interval, 1) << where;
      EXPECT_GT(ga->value("crackDevDiv", 2.5f), 0) << where;
      EXPECT_GT(ga->value("fallingDevDiv", 2.5f), 0) << where;
      const float zpsCut = ga->value("bossDecreaseZPS", 0.3f);
      const float speedCut = ga->value("bossDecreaseSpeed", 0.5f);
      for (int wave = 0; wave <= 200; ++wave) {
        const bool boss = wave >= firstBoss;  // any of these may be a boss wave, depending on the cycle
        const float zps = GenerationAlgorithm::DetermineDifficulty(wave, Curve(*ga, "zps_dps")) - (boss ? zpsCut : 0);
        const float speed = GenerationAlgorithm::DetermineDifficulty(wave, Curve(*ga, "speed_dps")) - (boss ? speedCut : 0);
        ASSERT_GT(zps, 0) << where << " wave " << wave;
        ASSERT_GT(speed, 0) << where << " wave " << wave;
        ASSERT_GT(GenerationAlgorithm::DetermineDifficulty(wave, Curve(*ga, "crack_dps")), 0) << where << " wave " << wave;
        ASSERT_GT(GenerationAlgorithm::DetermineDifficulty(wave, Curve(*ga, "fallingDiff_dps")), 0) << where;
      }
      if (const json* pg = FindComponent(e, "PickupGenerator")) {
        EXPECT_FALSE(pg->value("pickups", json::array()).empty()) << where;
        EXPECT_EQ(pg->value("relativeProb", json::array()).size(), pg->value("pickups", json::array()).size()) << where;
        for (const json& w : pg->value("relativeProb", json::array())) EXPECT_GT(w.get<float>(), 0) << where;
      }
      if (const json* rg = FindComponent(e, "RockGenerator")) {
        EXPECT_FALSE(rg->value("m_RockTemplates", json::array()).empty()) << where;
      }
      for (const char* gen : {"FallingGenerator", "SplatterGenerator", "GenericGenerator"}) {
        const json* g = FindComponent(e, gen);
        if (g) {
          EXPECT_TRUE(g->contains("template")) << where << " " << gen;
        }
      }
      // Creatures: an interval that can reach zero would hand one out every frame, and without a sweeper
      // tagged "Destroyer" none would ever go back to its pool.
      struct CreatureKeys {
        const char* type;
        const char* tpl;
        const char* mean;
        const char* random;
        const char* deviation;
      } creatureKeys[] = {
          {"BirdGenerator", "birdTemplate", "secBtwnBirds", "randomBirdTiming", "maxSecBtwnBirdRand"},
          {"FluffGenerator", "fluffTemplate", "secBtwnFluffs", "randomFluffTiming", "maxSecBtwnFluffRand"},
          {"SpookGenerator", "spookTemplate", "secBtwnSpooks", "randomSpookTiming", "maxSecBtwnSpookRand"},
      };
      for (const CreatureKeys& k : creatureKeys) {
        const json* g = FindComponent(e, k.type);
        if (!g) continue;
        const std::string what = where + " " + k.type;
        EXPECT_TRUE(g->contains(k.tpl)) << what;
        const auto& list = gm->value("generators", json::array());
        EXPECT_NE(std::find(list.begin(), list.end(), std::string("GameManager#") + k.type), list.end())
            << what << " is not in the controller's generators, so it is never switched on";
        const float mean = g->value(k.mean, 6.1f);
        const float dev = g->value(k.random, true) ? g->value(k.deviation, 2.6f) : 0.0f;
        EXPECT_GT(mean - dev, 0) << what;
        for (const char* side : {"leftPosition", "rightPosition"}) {
          const json range = g->value(side, json::object());
          EXPECT_LE(range.value("min", 0.0f), range.value("max", 0.0f)) << what << " " << side;
        }
        bool sweeper = false;
        for (const json& other : scene["entities"]) sweeper = sweeper || other.value("tag", "") == "Destroyer";
        EXPECT_TRUE(sweeper) << what;
      }
    }
  }
  EXPECT_GE(levels, 4);
}

}  // namespace
}  // namespace borvak::level_test
