#include "app/game_runner.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/registration.h"
#include "core/lane_object.h"
#include "platform/assets.h"
#include "platform/data_dir.h"
#include "platform/entity_template.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/world.h"

namespace borvak {

namespace {
std::vector<std::function<void(nlohmann::ordered_json&)>>& SummaryFields() {
  static std::vector<std::function<void(nlohmann::ordered_json&)>> fields;
  return fields;
}
constexpr double DEFAULT_HEADLESS_SECONDS = 30;
}  // namespace

void GameRunner::AddSummaryField(std::function<void(nlohmann::ordered_json&)> add) { SummaryFields().push_back(std::move(add)); }

bool GameRunner::Setup(const Options& options, std::string& error) {
  _options = options;
  RegisterEverything();
  World::Reset();
  Random::Seed(options.seed);
  if (!options.dataDir.empty()) DataDir::Set(options.dataDir);
  if (!DataDir::Ensure(error)) return false;
  if (!options.traceFile.empty() && !Trace::Open(options.traceFile, error)) return false;
  if (!options.inputFile.empty() && !_script.Load(options.inputFile, error)) return false;

  World& world = World::Get();
  nlohmann::json list;
  if (!ReadJsonFile((Assets::Root() / "scenes" / "scene_list.json").string(), list, error)) return false;
  if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
    error = "assets/scenes/scene_list.json: expected {\"scenes\": [names...]}";
    return false;
  }
  std::vector<std::string> names;
  for (const auto& n : list["scenes"]) {
    if (!n.is_string()) {
      error = "assets/scenes/scene_list.json: scene names are strings";
      return false;
    }
    names.push_back(n.get<std::string>());
  }
  world.SetSceneList(names);
  world.sceneLoaded.Subscribe([](const std::string& scene) { Trace::Emit("scene_loaded", {{"scene", scene}}); });
  world.sceneLoadFailed.Subscribe([this](const std::string& why) { _loadError = why; });

  // The long-lived services come from one template before any scene, so every scene can be started directly.
  auto services = Assets::Load<EntityTemplate>("services", error);
  if (!services) return false;
  if (Entity* e = world.Instantiate(*services, {0, 0, 0})) e->SetSurvivesSceneLoad(true);

  const std::string first = options.scene.empty() ? (names.empty() ? std::string() : names.front()) : options.scene;
  if (first.empty()) {
    error = "the scene list is empty and no --scene was given";
    return false;
  }
  auto result = world.LoadScene(first);
  if (!result.ok) {
    error = result.error;
    return false;
  }
  return true;
}

void GameRunner::OnKey(const std::string& key) {
  if (key == "escape") {
    // The window's Escape: the application goes to the background and comes back.
    World::Get().SendAppPause(true);
    World::Get().SendAppPause(false);
  } else if (key == "up" || key == "down") {
    Input::SetVerticalAxis(key == "up" ? 1.0f : -1.0f);
  }
}

void GameRunner::Frame() {
  const double end = Time::RealTime() + InputScript::FRAME;
  Input::SetVerticalAxis(0);
  _script.Feed(end, [this](const std::string& key) { OnKey(key); });
  World::Get().RunFrame(static_cast<float>(InputScript::FRAME));
}

int GameRunner::RunHeadless() {
  std::uint64_t frames;
  if (_options.frames) frames = *_options.frames;
  else frames = static_cast<std::uint64_t>(std::llround(_options.seconds.value_or(DEFAULT_HEADLESS_SECONDS) * 60.0));
  for (std::uint64_t i = 0; i < frames && !_quit; ++i) {
    Frame();
    if (!_loadError.empty()) {
      std::fprintf(stderr, "borvak: %s\n", _loadError.c_str());
      return 1;
    }
  }
  World::Get().SendQuit();
  return 0;
}

nlohmann::ordered_json GameRunner::Summary() const {
  nlohmann::ordered_json s = nlohmann::ordered_json::object();
  s["scene"] = World::Get().ActiveSceneName();
  s["frames"] = Time::FrameCount();
  s["seconds"] = std::round(Time::RealTime() * 1000.0) / 1000.0;
  s["lanes"] = LaneObject::laneCount();
  for (const auto& add : SummaryFields()) add(s);
  return s;
}

}  // namespace borvak
