// A level's numbers are held to their bounds as the scene loads (docs/scene-format.md): a lane count the lane
// layout does not have, no waves, intervals of nothing, speeds that overflow the field, millions of objects
// made ahead. Before, each was taken without a word: the lanes kept the last level's layout, a start pan of 0
// never ended, 3e38 units a second flung the player to infinity, a hundred million background copies ran out
// of memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "level_fixture.h"
#include "process_temp_dir.h"

namespace borvak::level_test {
namespace {

using nlohmann::json;

class SceneValues : public LevelTest {};

TEST_F(SceneValues, EachOutOfBoundsValueIsRefusedNamingItsField) {
  struct Case {
    const char* component;  // a component object as a scene writes it
    const char* expected;   // empty: it loads
  } cases[] = {
      {R"({"type": "GameManager", "numLanes": 0})", "field 'numLanes', 0 is out of bounds: it must be 3, 5 or 7"},
      {R"({"type": "GameManager", "numLanes": -1})", "field 'numLanes', -1 is out of bounds"},
      {R"({"type": "GameManager", "numLanes": 1000})", "field 'numLanes', 1000 is out of bounds"},
      {R"({"type": "GameManager", "numLanes": 7, "isWideLayout": true})", ""},
      {R"({"type": "GameManager", "numWaves": 0})", "field 'numWaves', 0 is out of bounds: it must be from 1 to 1000"},
      {R"({"type": "GameManager", "panSpeedStart": 3e38})",
       "field 'panSpeedStart', 3e+38 is out of bounds: it must be above 0 and at most 1000"},
      {R"({"type": "GameManager", "panSpeedWin": 0})", "field 'panSpeedWin', 0 is out of bounds"},
      {R"({"type": "GameManager", "slowScoreCountRate": 0})", "field 'slowScoreCountRate', 0 is out of bounds"},
      {R"({"type": "GameManager", "pregenOffsetTime": 0})", ""},  // a tick every step: harmless
      {R"({"type": "GenericGenerator", "secsBtwn": 0})",
       "component 'GenericGenerator', field 'secsBtwn', 0 is out of bounds: it must be above 0 and at most 3600"},
      {R"({"type": "GenericGenerator", "pregenNum": 100000000})",
       "field 'pregenNum', 100000000 is out of bounds: it must be from 0 to 100"},
      {R"({"type": "BackgroundManager", "pregenNum": 100000000})", "field 'pregenNum', 100000000 is out of bounds"},
      {R"({"type": "RockGenerator", "m_SecsBtwnRock": 0})", "field 'm_SecsBtwnRock', 0 is out of bounds"},
      {R"({"type": "PickupGenerator", "secsBtwnPickup": 2, "maxTimeDev": 2})",
       "field 'maxTimeDev', 2 is out of bounds: with random timing it must stay below secsBtwnPickup (2)"},
      {R"({"type": "PickupGenerator", "secsBtwnPickup": 2, "maxTimeDev": 2, "randPickupTime": false})", ""},
      {R"({"type": "BirdGenerator", "secBtwnBirds": 0})", "field 'secBtwnBirds', 0 is out of bounds"},
      {R"({"type": "SpookGenerator", "secBtwnSpooks": 1.5, "maxSecBtwnSpookRand": 1.5})",
       "component 'SpookGenerator', field 'maxSecBtwnSpookRand', 1.5 is out of bounds: with random timing it must stay "
       "below secBtwnSpooks (1.5)"},
      {R"({"type": "IncomingManager", "maxPregenIndicators": 101})", "field 'maxPregenIndicators', 101 is out of bounds"},
      {R"({"type": "GenerationAlgorithm", "bossWaveInterval": 0})", "field 'bossWaveInterval', 0 is out of bounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    const json list = json::array({{{"name", "Level"}, {"components", json::array({json::parse(c.component)})}}});
    const SceneLoadResult r = World::Get().CheckEntities(list, "level.json");
    EXPECT_EQ(r.ok, *c.expected == 0) << r.error;
    if (r.ok) continue;
    EXPECT_EQ(r.error.rfind("level.json: entity 'Level', component '", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  }
}

// Through a real level: the override that sets the value is named, with the scene's file.
TEST_F(SceneValues, AShippedLevelWithALaneCountItCannotHaveDoesNotLoad) {
  json scene;
  std::ifstream(std::filesystem::path(BORVAK_ASSET_DIR) / "scenes" / "g_jungle.json") >> scene;
  scene["entities"][0]["overrides"]["ArcadeLevel/GameManager#GameManager"]["numLanes"] = 4;
  const std::string file = (std::filesystem::path(::borvak_test::ProcessTempDir()) / "four_lanes.json").string();
  std::ofstream(file) << scene.dump();
  const SceneLoadResult r = World::Get().LoadScene(file);
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find(file + ": entity 'Level', override 'ArcadeLevel/GameManager#GameManager', field 'numLanes', 4 "
                                "is out of bounds: it must be 3, 5 or 7"),
            std::string::npos)
      << r.error;
  EXPECT_EQ(World::Get().EntityCount(), 0u);
}

}  // namespace
}  // namespace borvak::level_test
