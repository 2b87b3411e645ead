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
    for (int i = 0; i < 400 && !tile->IsDestroyed(); ++i) Step();
    ASSERT_TRUE(tile->IsDestroyed());
    EXPECT_TRUE(c.invert ? tile->transform.Position().y > 25 : tile->transform.Position().y < -25);
    EXPECT_EQ(Entity::Find("tile(Clone)"), next);  // one successor only
    TearDown();
  }
}

}  // namespace
}  // namespace borvak::level_test
