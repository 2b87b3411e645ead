#pragma once
// A fresh world per test, the five-lane layout back in place afterwards (it is process-wide), and a stand-in
// level controller that records what the shared services hand it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registration.h"
#include "core/lane_object.h"
#include "core/level_link.h"
#include "platform/entity.h"
#include "platform/time.h"
#include "platform/world.h"

namespace borvak::core_test {

inline constexpr float FRAME = 1.0f / 60;

class FakeLevel : public Component, public LevelLink {
 public:
  bool betweenWaves = false;
  bool rsdSequence = false;
  std::vector<std::string> calls;  // "<operation>:<entity name>"

  void OnCreate() override { LevelLink::Register(this, this); }
  void OnDestroyed() override { LevelLink::Unregister(this); }

  bool IsBetweenWaves() const override { return betweenWaves; }
  bool IsRSDSequence() const override { return rsdSequence; }
  void BorvakDead(Entity& animal) override { calls.push_back("BorvakDead:" + animal.name); }
  void PickupDead(Entity& pickup) override { calls.push_back("PickupDead:" + pickup.name); }
  void RockDead(Entity& rock) override { calls.push_back("RockDead:" + rock.name); }
  void KillYourself() override { calls.push_back("KillYourself"); }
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
