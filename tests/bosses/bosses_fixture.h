#pragma once
// A fresh world per test with the core fakes (a level that records its reports, a pool that records what
// comes back) and a stand-in for the effect service, plus builders for the boss's pieces. Components get
// their settings before their creation hook, as a scene loads them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../core/core_fixture.h"
#include "bosses/goo_attack.h"
#include "bosses/goo_boss.h"
#include "bosses/goo_line.h"
#include "core/effect_link.h"
#include "core/level_link.h"
#include "platform/entity_template.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/render/sprite_renderer.h"

namespace borvak::boss_test {

using core_test::FakeLevel;
using core_test::FakePool;
using core_test::FRAME;

class FakeEffects : public Component, public EffectLink {
 public:
  std::vector<std::string> calls;
  void OnCreate() override { EffectLink::Register(this, this); }
  void OnDestroyed() override { EffectLink::Unregister(this); }
  void TriggerHitEffect() override { calls.push_back("hit"); }
  void TriggerScreenShake() override { calls.push_back("shake"); }
  void TriggerStrongScreenShake() override { calls.push_back("strong shake"); }
  void TriggerRightDodge() override { calls.push_back("right"); }
  void TriggerLeftDodge() override { calls.push_back("left"); }
  void StartBossEffect() override { calls.push_back("boss on"); }
  void EndBossEffect() override { calls.push_back("boss off"); }
  void TriggerDeviceVibration(int ms) override { calls.push_back("vibrate " + std::to_string(ms)); }
};

// An attack that strikes nothing: it notes the real time of every launch and hands back at once.
class CountingAttack : public GooAttack {
 public:
  std::vector<double> launches;
  void LaunchAttack() override {
    launches.push_back(Time::RealTime());
    if (GooBoss* boss = ourBoss.Get()) boss->AttackCompleted();
  }
  bool CheckLanes(int, LoadContext&) const override { return true; }
};

class BossTest : public core_test::CoreTest {
 protected:
  // An entity whose components are added while it is inactive, then switched on (or left off).
  static Entity* Hold(const std::string& name, const std::string& tag = "") {
    Entity* e = Make(name, tag);
    e->SetActive(false);
    return e;
  }
  // The boss with its line across the field at y = -5; the attack entity is made by the caller, inactive.
  GooBoss* MakeBoss(Entity* attack, float arrivalTime = 1, float interval = 3, float deviation = 1) {
    line = Hold("GooLine");
    line->transform.SetPosition({0, -5, 0});
    line->AddComponent<BoxCollider>()->size = {16, 0.5f};
    Entity* b = Hold("GooBoss", "Boss");
    b->AddComponent<SpriteRenderer>()->SetEnabled(false);
    auto* boss = b->AddComponent<GooBoss>();
    boss->gooAttackGO = attack;
    boss->gooLineGO = line;
    boss->arrivalTime = arrivalTime;
    boss->initalPosition = {0, -14};
    boss->finalPosition = {0, -8};
    boss->attackIntervalTime = interval;
    boss->attackIntervalDiff = deviation;
    line->AddComponent<GooLine>()->gooBossGO = b;
    // What the level does on its first frame: the boss has been created, then goes.
    b->SetActive(true);
    boss->Deactivate();
    return boss;
  }
  static AssetRef<EntityTemplate> Template(const std::string& name, nlohmann::json root) {
    auto t = std::make_shared<EntityTemplate>();
    t->name = name;
    t->file = name + ".json";
    t->root = std::move(root);
    return AssetRef<EntityTemplate>(name, t);
  }
  static Entity* MakePlayer(float x, float y) {
    Entity* p = Make("Player", "Player");
    p->transform.SetPosition({x, y, 0});
    p->AddComponent<BoxCollider>()->size = {1, 1.4f};
    return p;
  }
  Entity* line = nullptr;
};

}  // namespace borvak::boss_test
