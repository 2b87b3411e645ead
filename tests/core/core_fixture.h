#pragma once
// A fresh world per test, the five-lane layout back in place afterwards (it is process-wide), and a stand-in
// level controller and a pool that record what the shared services hand them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registration.h"
#include "core/entity_pool.h"
#include "core/lane_object.h"
#include "core/level_link.h"
#include "core/pooled_object.h"
#include "platform/entity.h"
#include "platform/time.h"
#include "platform/world.h"

namespace borvak::core_test {

inline constexpr float FRAME = 1.0f / 60;

class FakeLevel : public Component, public LevelLink {
 public:
  LevelState state = LevelState::GAMEPLAY;
  bool playerActive = true;
  int wave = 1;
  AssetRef<AudioClip> levelMusic;
  std::vector<std::string> calls;  // the reports it heard, in order

  void OnCreate() override { LevelLink::Register(this, this); }
  void OnDestroyed() override { LevelLink::Unregister(this); }

  LevelState State() const override { return state; }
  bool PlayerActive() const override { return playerActive; }
  int GetCurrentWave() const override { return wave; }
  bool IsArcadeLevel() const override { return true; }
  int NumLanes() const override { return 5; }
  AssetRef<AudioClip> GetLevelMusic() const override { return levelMusic; }
  void PlayerAdvance() override { calls.push_back("PlayerAdvance"); }
  void PlayerDodge(int) override { calls.push_back("PlayerDodge"); }
  void BorvakDodged() override { calls.push_back("BorvakDodged"); }
  void RockDodged() override { calls.push_back("RockDodged"); }
  void SplatterDodged() override { calls.push_back("SplatterDodged"); }
  void CloseCall() override { calls.push_back("CloseCall"); }
  void BorvakHit() override { calls.push_back("BorvakHit"); }
  void RockHit() override { calls.push_back("RockHit"); }
  void SplatterHit() override { calls.push_back("SplatterHit"); }
  void PickedUpPickupPicklePecking(int, const Template&) override { calls.push_back("PickedUp"); }
  void PickedUpPickupPicklePecking(int) override { calls.push_back("PickedUp"); }
  void RegisterPopup(const Template&) override { calls.push_back("RegisterPopup"); }
  void AddTime(int) override { calls.push_back("AddTime"); }
  void PlayerWinWave() override { calls.push_back("PlayerWinWave"); }
  void PlayerDeadLevel(bool, const char*) override { calls.push_back("PlayerDeadLevel"); }
  void KillYourself() override { calls.push_back("KillYourself"); }
  void PlayerGlitchLevel() override { calls.push_back("PlayerGlitchLevel"); }
  void RecordHighScore() override { calls.push_back("RecordHighScore"); }
};

// A pool that records what comes back to it and deactivates it, as the real ones do.
class FakePool : public Component, public EntityPool {
 public:
  std::vector<std::string> calls;  // "TakeBack:<entity name>"
  void TakeBack(Entity& e) override {
    calls.push_back("TakeBack:" + e.name);
    e.SetActive(false);
  }
  // Marks `e` as made by this pool.
  Entity* Own(Entity* e) {
    e->AddComponent<PooledObject>(this, this);
    return e;
  }
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEverything();
    World::Reset();
    LaneObject::SetNumberOfLanes(5);
  }
  void TearDown() override {
    World::Reset();
    LaneObject::SetNumberOfLanes(5);
  }

  static World& W() { return World::Get(); }
  static Entity* Make(const std::string& name, const std::string& tag = "", Entity* parent = nullptr) {
    Entity* e = World::Get().CreateEntity(name, parent);
    e->tag = tag;
    return e;
  }
  static FakeLevel* MakeLevel() { return Make("Level")->AddComponent<FakeLevel>(); }
  static FakePool* MakePool() { return Make("Pool")->AddComponent<FakePool>(); }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(FRAME);
  }
  // Runs frames until `seconds` more of real time have passed.
  static void RealSeconds(double seconds) {
    const double until = Time::RealTime() + seconds;
    while (Time::RealTime() < until) World::Get().RunFrame(FRAME);
  }
  // Runs frames until at least one more physics step has run (none run while time stands still).
  static void Step() {
    const auto before = Time::StepCount();
    for (int i = 0; i < 10 && Time::StepCount() == before; ++i) World::Get().RunFrame(FRAME);
  }
};

}  // namespace borvak::core_test
