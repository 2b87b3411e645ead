#include "player/player_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "../level/level_fixture.h"
#include "effects/dodge_zoom_effect.h"
#include "effects/effect_manager.h"
#include "effects/shake_effect.h"
#include "effects/white_fade_effect.h"
#include "platform/device.h"
#include "platform/gfx/resample_kernels.h"

namespace borvak::level_test {
namespace {

using PS = PlayerController::PlayerState;

class PlayerTest : public LevelTest {
 protected:
  // A level in play with the player in the middle lane.
  void StartLevel() {
    player = MakePlayer(0);
    level = MakeLevel();
    Step();
    ASSERT_TRUE(level->IsGamePlaying());
    ASSERT_EQ(player->GetCurrentLane(), 2);
  }
  // A Borvak: a root tagged "Borvak" with a head and a body collider on children.
  static Entity* MakeBorvak(float x, float y) {
    Entity* animal = Make("Borvak", "Borvak");
    animal->transform.SetPosition({x, y, 0});
    Entity* head = Make("Hed", "BorvakHed", animal);
    head->transform.SetLocalPosition({0, -0.5f, 0});
    head->AddComponent<BoxCollider>()->size = {0.8f, 0.5f};
    Entity* body = Make("Bod", "BorvakBod", animal);
    body->transform.SetLocalPosition({0, 0.3f, 0});
    body->AddComponent<BoxCollider>()->size = {0.8f, 1.0f};
    return animal;
  }
  void StepUntilJogging() {
    for (int i = 0; i < 200 && player->State() != PS::JOGGING; ++i) Step();
  }
  float X() const { return player->GetTransform().Position().x; }

  PlayerController* player = nullptr;
  GameManager* level = nullptr;
};

TEST_F(PlayerTest, ADodgeEndsOnTheFirstStepPastTheNewLaneCentre) {
  StartLevel();
  struct Case {
    bool right;
    int lane;
  } cases[] = {{true, 3}, {true, 4}, {false, 3}, {false, 2}, {false, 1}, {false, 0}};
  float before = X();
  for (const Case& c : cases) {
    c.right ? player->PlayerDodgeRight() : player->PlayerDodgeLeft();
    EXPECT_EQ(player->GetCurrentLane(), c.lane);  // at the start, not the end
    EXPECT_EQ(player->State(), PS::DODGING);
    StepUntilJogging();
    const float centre = LaneObject::lanes()[static_cast<std::size_t>(c.lane)];
    const float past = c.right ? X() - centre : centre - X();
    EXPECT_GT(past, 0) << c.lane;
    EXPECT_LE(past, player->dodgeSpeed * Time::StepLength() + 1e-4f) << c.lane;  // within a step, not snapped back
    EXPECT_NE(X(), before);
    before = X();
  }
}

// A charge shakes the screen, a dodge zooms towards its side, a hit flashes and buzzes for 150 ms; a refused
// gesture asks for nothing.
TEST_F(PlayerTest, MovesAndHitsDriveTheScreenEffectsAndTheHitBuzz) {
  Device::Reset();
  Entity* camera = Make("Main Camera");
  camera->SetActive(false);
  auto* flash = camera->AddComponent<WhiteFadeEffect>();
  auto* shake = camera->AddComponent<ShakeEffect>();
  auto* zoom = camera->AddComponent<DodgeZoomEffect>();
  Entity* service = Make("EffectManager");
  service->SetActive(false);
  auto* fx = service->AddComponent<EffectManager>();
  fx->hitEffect = flash;
  fx->screenShake = shake;
  fx->dodgeZoom = zoom;
  camera->SetActive(true);
  service->SetActive(true);
  StartLevel();

  player->PlayerAdvance();
  EXPECT_TRUE(shake->Running());
  EXPECT_FALSE(zoom->Running());
  StepUntilJogging();
  for (const bool right : {true, false}) {
    right ? player->PlayerDodgeRight() : player->PlayerDodgeLeft();
    EXPECT_TRUE(zoom->Running());
    EXPECT_FLOAT_EQ(zoom->CurrentMaterial()->GetFloat(ResampleKernels::X_DIR_ID), right ? 1 : -1);
    StepUntilJogging();
  }
  EXPECT_FALSE(flash->Running());
  EXPECT_TRUE(Device::VibrationLog().empty());

  MakeBorvak(player->GetTransform().Position().x, 0.6f);
  Step();
  ASSERT_EQ(player->State(), PS::HITTING);
  EXPECT_TRUE(flash->Running());
  ASSERT_EQ(Device::VibrationLog().size(), 1u);
  EXPECT_EQ(Device::VibrationLog()[0].milliseconds, EffectManager::HIT_VIBRATION_MS);

  // Out of control nothing moves, so nothing shakes or zooms.
  Seconds(1);
  ASSERT_FALSE(shake->Running());
  ASSERT_FALSE(zoom->Running());
  level->PlayerActive(false);
  player->PlayerAdvance();
  player->PlayerDodgeLeft();
  EXPECT_FALSE(shake->Running());
  EXPECT_FALSE(zoom->Running());
}

TEST_F(PlayerTest, SwipesOffTheFieldAndGesturesOutOfPlayAreIgnored) {
  StartLevel();
  int dodges = 0;
  player->dodgeEvent.Subscribe([&] { ++dodges; });
  player->PlayerDodgeRight();
  StepUntilJogging();
  player->PlayerDodgeRight();
  StepUntilJogging();
  ASSERT_EQ(player->GetCurrentLane(), 4);
  player->PlayerDodgeRight();
  EXPECT_EQ(dodges, 2);
  EXPECT_EQ(player->State(), PS::JOGGING);
  EXPECT_EQ(player->GetCurrentLane(), 4);

  level->PlayerActive(false);
  player->PlayerDodgeLeft();
  player->PlayerAdvance();
  EXPECT_EQ(player->State(), PS::JOGGING);
  EXPECT_EQ(dodges, 2);
}

TEST_F(PlayerTest, ASwipeInterruptsAChargeAndTapsRenewIt) {
  StartLevel();
  player->advanceSFX.resize(3);
  player->PlayerAdvance();
  EXPECT_EQ(player->State(), PS::CHARGES);
  player->PlayerAdvance();
  player->PlayerAdvance();
  player->PlayerAdvance();
  EXPECT_EQ(player->AdvanceIndex(), 1);  // clips 0, 1, 2, 0: the next is 1
  const float y = player->GetTransform().Position().y;
  player->PlayerDodgeLeft();
  EXPECT_EQ(player->State(), PS::DODGING);
  StepUntilJogging();
  EXPECT_GT(player->GetTransform().Position().y, y - 1e-4f);
  EXPECT_EQ(player->GetCurrentLane(), 1);
}

// Before any dodge, trampling snaps the player to the lane it stands in.
TEST_F(PlayerTest, TramplingBeforeAnyDodgeKeepsThePlayerInItsLane) {
  StartLevel();
  player->GetTransform().SetPosition({0.3f, 0, 0});
  Entity* animal = Make("Borvak", "Borvak");
  Entity* body = Make("Bod", "BorvakBod", animal);
  body->transform.SetPosition({0.3f, 0.2f, 0});
  body->AddComponent<BoxCollider>()->size = {0.8f, 1.0f};
  Step();
  ASSERT_EQ(player->State(), PS::TRAMPLE);
  EXPECT_FALSE(level->IsPerfectWave());
  Step();
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_EQ(player->GetCurrentLane(), 2);
  // It slides back until clear of the animal, then jogs again.
  for (int i = 0; i < 200 && player->State() == PS::TRAMPLE; ++i) Step();
  EXPECT_EQ(player->State(), PS::JOGGING);
  EXPECT_LT(player->GetTransform().Position().y, -1.0f);
}

TEST_F(PlayerTest, CloseCallNeedsTheDodgedAnimalToBeTheFirstAhead) {
  StartLevel();
  Entity* dodged = MakeBorvak(0, 3);
  Step();
  // A step into the dodge: the ray leaves from the trailing edge of the player's collider.
  const Vec2 right{0.3f, 0}, left{-0.3f, 0};
  EXPECT_TRUE(player->CheckDodgeSuccess(right, 1, dodged));
  EXPECT_TRUE(player->CheckDodgeSuccess(left, -1, dodged));
  EXPECT_FALSE(player->CheckDodgeSuccess(right, 1, nullptr));  // the first animal ahead is another one
  EXPECT_TRUE(player->CheckDodgeSuccess({1.5f, 0}, 1, dodged));  // its edge is clear of the lane: nothing ahead
  EXPECT_TRUE(player->CheckDodgeSuccess({0.3f, -3}, 1, dodged));  // the head lies beyond the ray's 4 units
  MakeBorvak(0, 1.2f);
  Step();
  EXPECT_FALSE(player->CheckDodgeSuccess(right, 1, dodged));
  EXPECT_FALSE(player->CheckDodgeSuccess(left, -1, dodged));
}

TEST_F(PlayerTest, NearbyBorvakCountsHeadsWithinALaneAndIgnoresBodies) {
  StartLevel();
  Entity* animal = MakeBorvak(0.9f, 1.5f);
  Step();
  Entity* found = nullptr;
  EXPECT_TRUE(player->CheckBorvakNear({0, 0}, player->closeCallDistance, found));
  EXPECT_EQ(found, animal);  // the head's parent, not the head
  EXPECT_FALSE(player->CheckBorvakNear({-1.2f, 0}, player->closeCallDistance, found));  // 2.1 across: not its lane
  EXPECT_FALSE(player->CheckBorvakNear({0, -5}, player->closeCallDistance, found));
  EXPECT_EQ(found, nullptr);
}

TEST_F(PlayerTest, OverlapTestEndsOnAGoneColliderAndCountsTouchingBoxes) {
  Entity* us = Make("Us");
  auto* ours = us->AddComponent<BoxCollider>();
  auto mk = [](float x) {
    Entity* e = Make("Other");
    e->transform.SetPosition({x, 0, 0});
    return e->AddComponent<BoxCollider>();
  };
  BoxCollider* touching = mk(1.0f);
  BoxCollider* apart = mk(2.0f);
  std::vector<Ref<Collider>> others;
  EXPECT_FALSE(PlayerController::CheckColliderOverlap(ours, others));
  EXPECT_FALSE(PlayerController::CheckColliderOverlap(nullptr, {Ref<Collider>(touching)}));
  EXPECT_TRUE(PlayerController::CheckColliderOverlap(ours, {Ref<Collider>(apart), Ref<Collider>(touching)}));
  EXPECT_FALSE(PlayerController::CheckColliderOverlap(ours, {Ref<Collider>(apart)}));
  Ref<Collider> gone(apart);
  Entity::Destroy(apart->GetEntity());
  Frames(1);
  EXPECT_FALSE(PlayerController::CheckColliderOverlap(ours, {gone, Ref<Collider>(touching)}));
}

}  // namespace
}  // namespace borvak::level_test
