#include "effects/background.h"

#include <gtest/gtest.h>

#include <vector>

#include "../level/level_fixture.h"

namespace borvak::level_test {
namespace {

class BackgroundTest : public LevelTest {};

TEST_F(BackgroundTest, SuccessorKeepsItsSpacingAndTheTileGoesPastTheDeleteLine) {
  struct Case {
    bool invert;
    float start;
  } cases[] = {{false, 0}, {false, -4.9f}, {true, 0}};
  for (const Case& c : cases) {
    SetUp();
    Entity* tile = Make("Tile");
    tile->transform.SetPosition({2, c.start, 0});
    auto* bg = tile->AddComponent<Background>();
    bg->speed = 15;  // 0.3 a step
    bg->moveDown = !c.invert;
    bg->invertBackgroundChecks = c.invert;
    bg->createPosition = c.invert ? 5 : -5;
    bg->newPosition = c.invert ? -15 : 15;
    bg->deletePosition = c.invert ? 25 : -25;
    bg->background = Template("tile", {{"components", {{{"type", "StationaryObject"}, {"speed", 0}}}}});
    Entity* next = nullptr;
    for (int i = 0; i < 400 && !next; ++i) {
      Step();
      next = Entity::Find("tile(Clone)");
      if (next) {
        const float y = tile->transform.Position().y;
        EXPECT_TRUE(c.invert ? y > 5 : y < -5);
        EXPECT_NEAR(next->transform.Position().y, bg->newPosition + (y - bg->createPosition), 1e-4f) << c.start;
        EXPECT_EQ(next->transform.Position().x, 2);
      }
    }
    ASSERT_TRUE(next);
    EXPECT_TRUE(bg->NewTileSpawned());
    // The tile is freed at the end of the frame that destroys it: follow it through a handle.
    Ref<Entity> live = tile;
    float lastY = tile->transform.Position().y;
    for (int i = 0; i < 400 && live && !live->IsDestroyed(); ++i) {
      Step();
      if (live) lastY = live->transform.Position().y;
    }
    ASSERT_TRUE(!live || live->IsDestroyed());
    // Its last position seen is within one step (0.3) before the delete line it then crossed.
    EXPECT_NEAR(lastY, c.invert ? 25.0f : -25.0f, 0.31f);
    EXPECT_EQ(Entity::Find("tile(Clone)"), next);  // one successor only
    TearDown();
  }
}

}  // namespace
}  // namespace borvak::level_test
