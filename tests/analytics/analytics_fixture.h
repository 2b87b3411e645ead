#pragma once
// A level fixture with the analytics capture emptied and the data directory in scratch space, and helpers
// to load a scene of a chosen name (the level name of progression events) and to set up the story graph.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/level_fixture.h"
#include "platform/analytics.h"
#include "platform/data_dir.h"
#include "platform/world.h"
#include "process_temp_dir.h"
#include "scenes/scene_graph.h"

namespace borvak::analytics_test {

class AnalyticsTest : public level_test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    dir = std::filesystem::path(::borvak_test::ProcessTempDir()) / "analytics_game";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DataDir::Set((dir / "data").string());
    Analytics::CloseFile();
    Analytics::ClearCaptured();
  }
  void TearDown() override {
    // The graph listens to a static event that outlives the world.
    if (SceneGraph* graph = SceneGraph::instance()) graph->SetEnabled(false);
    Analytics::CloseFile();
    Analytics::ClearCaptured();
    LevelTest::TearDown();
  }

  // Writes NAME.json with these entities and loads it; the scene is then called NAME.
  void LoadScene(const std::string& name, const nlohmann::json& entities = nlohmann::json::array()) {
    const std::filesystem::path file = dir / (name + ".json");
    std::ofstream(file) << nlohmann::json{{"entities", entities}}.dump();
    const SceneLoadResult r = World::Get().LoadScene(file.string());
    ASSERT_TRUE(r.ok) << r.error;
  }
  static SceneGraph* MakeGraph(SceneGraph::Mode mode, int progression) {
    auto* graph = Make("SceneGraph")->AddComponent<SceneGraph>();
    graph->set_mode(mode);
    graph->set_progression(progression);
    return graph;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const Analytics::Record& r : Analytics::Captured()) out.push_back(r.name);
    return out;
  }

  std::filesystem::path dir;
};

}  // namespace borvak::analytics_test
