#pragma once
// The story graph on a test entity, a statistics service over a scratch data directory, and an asset root
// whose scenes are empty stubs under every name the scene flow loads, so each load can be watched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/level_fixture.h"
#include "persistence/save_data_codec.h"
#include "persistence/save_password.h"
#include "persistence/stat_manager.h"
#include "platform/analytics.h"
#include "platform/assets.h"
#include "platform/data_dir.h"
#include "platform/device.h"
#include "platform/save/file_io.h"
#include "platform/world.h"
#include "process_temp_dir.h"
#include "scenes/scene_graph.h"

namespace borvak::scenes_test {

using Scene = SceneGraph::StoryScene;
using StoryMode = SceneGraph::StoryMode;
using Mode = SceneGraph::Mode;

inline SceneGraph::StoryElement El(Scene scene, StoryMode mode = StoryMode::GAME) {
  SceneGraph::StoryElement e;
  e.scene = scene;
  e.mode = mode;
  return e;
}

class StoryTest : public level_test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    root = std::filesystem::path(::borvak_test::ProcessTempDir()) / "story";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "data");
    for (int s = 0; s <= static_cast<int>(Scene::PLANE_ESCAPE_GAME); ++s)
      WriteScene(*SceneGraph::SceneName(static_cast<Scene>(s)));
    WriteScene(SceneGraph::MENU_SCENE);
    Assets::SetRoot(root);
    DataDir::Set((root / "data").string());
    SavePassword::Set(std::string(SavePassword::FILE_SAVE_PASSWORD));
    World::Get().SetSceneList({"Menu", "g_jungle", "g_river"});
    World::Get().sceneLoaded.Subscribe([this](const std::string& scene) { loaded.push_back(scene); });
    Analytics::CloseFile();
    Analytics::ClearCaptured();
    Device::Reset();

    Entity* e = Make("Stats");
    stats = e->AddComponent<StatManager>();
    for (int i = 0; i < 100 && stats->IsDiskBusy(); ++i) Frames();  // the start-up read of a missing file
    ASSERT_FALSE(stats->IsDiskBusy());
  }
  void TearDown() override {
    Assets::SetRoot(BORVAK_ASSET_DIR);
    Analytics::CloseFile();
    Analytics::ClearCaptured();
    Device::Reset();
    LevelTest::TearDown();
  }

  void WriteScene(const std::string& name, const nlohmann::json& entities = nlohmann::json::array()) {
    std::ofstream(root / "scenes" / (name + ".json")) << nlohmann::json{{"entities", entities}}.dump();
  }

  // The story list is in place before the creation hook, as a scene sets it.
  static SceneGraph* MakeGraph(std::vector<SceneGraph::StoryElement> story) {
    Entity* e = Make("SceneGraph");
    e->SetActive(false);
    auto* graph = e->AddComponent<SceneGraph>();
    graph->story = std::move(story);
    e->SetActive(true);
    return graph;
  }
  // A list of plain game steps, each a scene of its own where the enumeration allows.
  static std::vector<SceneGraph::StoryElement> Games(int n) {
    std::vector<SceneGraph::StoryElement> story;
    for (int i = 0; i < n; ++i) story.push_back(El(static_cast<Scene>(i % 19)));
    return story;
  }
  static std::string NameOf(Scene s) { return *SceneGraph::SceneName(s); }

  // What the data file holds now.
  SaveData Saved() const {
    const auto bytes = ReadWholeFile(root / "data" / "data.borvak");
    const SaveFileReadResult r = SaveDataCodec::ReadFile(SavePassword::FILE_SAVE_PASSWORD, bytes.bytes);
    EXPECT_EQ(r.result, SaveLoadResult::VALID) << r.error;
    return r.sd;
  }
  static std::vector<std::string> Reported() {
    std::vector<std::string> out;
    for (const Analytics::Record& r : Analytics::Captured()) out.push_back(r.name);
    return out;
  }

  std::filesystem::path root;
  std::vector<std::string> loaded;
  StatManager* stats = nullptr;
};

}  // namespace borvak::scenes_test
