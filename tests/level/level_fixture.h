#pragma once
// A fresh world per test with the five-lane layout, and small builders for a level: a controller, a player
// with its input and collider, and labels. Static registrations (timer, score label, controller) are
// handles, so a world reset leaves them absent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/registration.h"
#include "core/dynamic_register.h"
#include "core/input_manager.h"
#include "core/lane_object.h"
#include "level/game_manager.h"
#include "persistence/stat_manager.h"
#include "platform/entity.h"
#include "platform/entity_template.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/ui/ui_text.h"
#include "platform/world.h"
#include "player/player_controller.h"

namespace borvak::level_test {

inline constexpr float FRAME = 1.0f / 60;

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEverything();
    World::Reset();
    ForgetStaticSubscribers();
    DynamicRegister::Forget();
    LaneObject::SetNumberOfLanes(5);
  }
  void TearDown() override {
    World::Reset();
    ForgetStaticSubscribers();
    DynamicRegister::Forget();
    LaneObject::SetNumberOfLanes(5);
  }
  // The save events are static and a world reset runs no disable hook: subscribers of the world just freed
  // would be called on the next load.
  static void ForgetStaticSubscribers() {
    StatManager::loadingCompleted.Clear();
    StatManager::savingCompleted.Clear();
  }

  static Entity* Make(const std::string& name, const std::string& tag = "", Entity* parent = nullptr) {
    Entity* e = World::Get().CreateEntity(name, parent);
    e->tag = tag;
    return e;
  }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(FRAME);
  }
  static void Seconds(double s) {
    const double until = Time::RealTime() + s - 1e-9;
    while (Time::RealTime() < until) World::Get().RunFrame(FRAME);
  }
  // Runs frames until at least one more physics step has run.
  static void Step() {
    const auto before = Time::StepCount();
    while (Time::StepCount() == before) World::Get().RunFrame(FRAME);
  }
  static AssetRef<EntityTemplate> Template(const std::string& name, nlohmann::json root = nlohmann::json::object()) {
    auto t = std::make_shared<EntityTemplate>();
    t->name = name;
    t->file = name + ".json";
    t->root = std::move(root);
    return AssetRef<EntityTemplate>(name, t);
  }

  // A player in the middle lane at y, with its own input and a 1 x 1.4 collider.
  static PlayerController* MakePlayer(float y = 0) {
    Entity* p = Make("Player", "Player");
    p->transform.SetPosition({0, y, 0});
    p->AddComponent<InputManager>();
    p->AddComponent<BoxCollider>()->size = {1, 1.4f};
    return p->AddComponent<PlayerController>();
  }
  // A controller whose start line lies above the player, so the first step starts wave 1.
  static GameManager* MakeLevel(float playerStart = 50) {
    Entity* e = Make("GameManager");
    e->SetActive(false);  // the settings are in place before the creation hook, as a scene loads them
    auto* gm = e->AddComponent<GameManager>();
    gm->playerStart = playerStart;
    gm->isStationaryRSD = false;
    e->SetActive(true);
    return gm;
  }
};

}  // namespace borvak::level_test
