#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "obstacles/spawn_trace.h"
#include "obstacles/splatter.h"

namespace borvak::level_test {
namespace {

class SplatterTest : public LevelTest {};

// A splatter falls through the player's dodge plane. One that lands on the player switches its collider off
// there, and a collider that went away hears nothing of its contacts ending: no dodge. One that falls past
// in another lane leaves the plane and is dodged once.
TEST_F(SplatterTest, IsDodgedOnlyWhenItFallsPastThePlayer) {
  struct Case {
    const char* name;
    float x;
    int dodges;
  };
  const Case cases[] = {{"lands on the player", 0, 0}, {"falls past in another lane", 3, 1}};
  for (const Case& c : cases) {
    World::Reset();
    PlayerController* player = MakePlayer(0);
    Entity* plane = Make("Playerplane", "Playerplane", player->GetEntity());
    plane->transform.SetLocalPosition({0, 0.7f, 0});
    plane->AddComponent<KinematicBody>();
    plane->AddComponent<BoxCollider>()->size = {16, 0.3f};
    Entity* goo = Make("goo_splatter", "Splatter");
    goo->transform.SetPosition({c.x, 3, 0});
    auto* collider = goo->AddComponent<CircleCollider>();
    collider->radius = 0.45f;
    goo->AddComponent<Splatter>()->speed = 3;

    const int before = ObstacleDodges().splatter;
    Seconds(3);  // from y 3 to y -6: through the plane and the player, and well past both
    EXPECT_EQ(ObstacleDodges().splatter - before, c.dodges) << c.name;
    EXPECT_EQ(collider->Enabled(), c.dodges == 1) << c.name;
  }
}

}  // namespace
}  // namespace borvak::level_test
