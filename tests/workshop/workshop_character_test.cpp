/*
 * Checks a character's draw order, hiding and walking by reading its position and renderer after a
 * number of frames. Each test builds its character through MakeCharacter, which also stores the
 * new renderer in the fixture, so render belongs to the character made last. PlaceAt puts the
 * character at a point and MoveTo walks it there at the speed of 2 units a second set on creation.
 */
#include "workshop/workshop_character.h"

#include "level/level_fixture.h"
#include "platform/render/sprite_renderer.h"

namespace borvak::level_test {
namespace {

class WorkshopCharacterTest : public LevelTest {
 protected:
  WorkshopCharacter* MakeCharacter(Vec2 at) {
    Entity* e = Make("Character");
    e->SetActive(false);
    e->transform.SetPosition({at.x, at.y, 0});
    render = e->AddComponent<SpriteRenderer>();
    WorkshopCharacter* c = e->AddComponent<WorkshopCharacter>();
    c->moveSpeed = 2;
    e->SetActive(true);
    return c;
  }
  static Vec2 At(const WorkshopCharacter* c) {
    const Vec3 p = c->GetTransform().Position();
    return {p.x, p.y};
  }
  SpriteRenderer* render = nullptr;
};

TEST_F(WorkshopCharacterTest, SideOfLineIsPositiveOnTheRightOfItsDirection) {
  EXPECT_GT(WorkshopCharacter::ComputeSideOfLine({0, 0}, {0, 1}, {1, 0}), 0);
  EXPECT_LT(WorkshopCharacter::ComputeSideOfLine({0, 0}, {0, 1}, {-1, 0}), 0);
  EXPECT_EQ(WorkshopCharacter::ComputeSideOfLine({0, 0}, {0, 1}, {0, 5}), 0);
}

TEST_F(WorkshopCharacterTest, LowerCharactersDrawInFrontAsTheyMove) {
  WorkshopCharacter* c = MakeCharacter({0, 1.25f});
  // The order is y times -100: 1.25 gives -125 as soon as the entity is active, and -0.5 gives 50
  // a frame later.
  EXPECT_EQ(render->sortingOrder, -125);
  c->PlaceAt({0, -0.5f});
  Frames(1);
  EXPECT_EQ(render->sortingOrder, 50);
}

TEST_F(WorkshopCharacterTest, OnlyWalkingOffTheFloorHidesAndOnlyOnce) {
  // Placed below the floor without having been on it: it stays in sight.
  WorkshopCharacter* c = MakeCharacter({0, 0.5f});
  c->PlaceAt({0, -3});
  Frames(2);
  EXPECT_TRUE(render->Enabled());
  // Onto the floor and off it again: hidden once; shown again by hand, it stays shown while off the floor.
  c->PlaceAt({0, 1});
  Frames(1);
  EXPECT_TRUE(c->InActiveArea());
  c->MoveTo({0, -3}, std::nullopt);
  // Four units at speed 2 take 2 seconds, so the walk is over.
  Seconds(3);
  EXPECT_FALSE(render->Enabled());
  c->SetVisibility(true);
  Frames(5);
  EXPECT_TRUE(render->Enabled());
}

TEST_F(WorkshopCharacterTest, ANewWalkAbandonsTheOldOneWhereItStands) {
  WorkshopCharacter* c = MakeCharacter({0, 0.5f});
  c->MoveTo({4, 0.5f}, std::nullopt);
  Seconds(0.5);
  const Vec2 halfway = At(c);
  EXPECT_NEAR(halfway.x, 1, 0.1);
  c->MoveTo({halfway.x, 2.5f}, std::nullopt);
  Seconds(0.5);
  EXPECT_NEAR(At(c).x, halfway.x, 1e-4) << "straight up from where it stood";
  EXPECT_NEAR(At(c).y, 1.5f, 0.1);
  Seconds(1);
  // In 1.5 seconds it could cover 3 units, but the target is 2 away, so it has stopped there.
  EXPECT_NEAR(At(c).y, 2.5f, 0.1);
  EXPECT_LT(At(c).x, 1.5f) << "the first destination is forgotten";
}

}  // namespace
}  // namespace borvak::level_test
