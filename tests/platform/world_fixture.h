#pragma once
// A fresh world per test, and a component that writes every hook it hears into one shared log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registration.h"
#include "platform/entity.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/time.h"
#include "platform/world.h"

namespace borvak::testing {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// The id the next Recorder is made with, so its creation hook already logs under it.
inline std::string& NextRecorderId() {
  static std::string id = "r";
  return id;
}

class Recorder : public Component {
 public:
  std::string id = NextRecorderId();
  void OnCreate() override { Log().push_back(id + ".create"); }
  void OnEnable() override { Log().push_back(id + ".enable"); }
  void OnDisable() override { Log().push_back(id + ".disable"); }
  void OnFirstFrame() override { Log().push_back(id + ".first"); }
  void OnFrame() override { Log().push_back(id + ".frame"); }
  void OnStep() override { Log().push_back(id + ".step"); }
  void OnContactBegin(Collider& other) override { Log().push_back(id + ".begin:" + other.GetEntity()->name); }
  void OnContactEnd(Collider& other) override { Log().push_back(id + ".end:" + other.GetEntity()->name); }
  void OnDestroyed() override { Log().push_back(id + ".destroyed"); }
  void Ping() { Log().push_back(id + ".ping"); }
  void Say(std::string s) { Log().push_back(id + ".say:" + s); }
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEverything();
    Registry::Get().Component<Recorder>("Recorder").Field("id", &Recorder::id).Op("Ping", &Recorder::Ping).Op("Say", &Recorder::Say);
    World::Reset();
    Log().clear();
  }
  void TearDown() override { World::Reset(); }

  World& W() { return World::Get(); }
  Recorder* Rec(Entity* e, const std::string& id) {
    NextRecorderId() = id;
    auto* r = e->AddComponent<Recorder>();
    NextRecorderId() = "r";
    return r;
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) W().RunFrame(1.0f / 60);
  }
  // The log entries that start with a prefix, in order.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& s : Log())
      if (s.starts_with(prefix)) out.push_back(s);
    return out;
  }
};

}  // namespace borvak::testing
