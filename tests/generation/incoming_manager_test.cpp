/*
 * Checks the warnings given for animals inside the watched strip. A test builds a manager and
 * animals with a head collider, runs a dozen steps, then reads the animal's indicated flag, the
 * manager's OnField list and its IsIndicating state per lane. These are separate records and need
 * not agree, as the second test shows.
 */
#include "generation/incoming_manager.h"

#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "generation/indicator.h"
#include "obstacles/borvak.h"

namespace borvak::level_test {
namespace {

// Without a camera the screen's top reads as y = 0, so the watched strip runs from 0.5 to 6 in every lane.
class IncomingManagerTest : public LevelTest {
 protected:
  // Passing false leaves out ScreenAlignedSprite; such an indicator is handed out but never marks
  // its lane as busy.
  IncomingManager* MakeManager(bool aligned = true) {
    auto* im = Make("IncomingManager")->AddComponent<IncomingManager>();
    nlohmann::json comps = {{{"type", "Indicator"}}};
    if (aligned) comps.push_back({{"type", "ScreenAlignedSprite"}});
    im->indicator = Template(aligned ? "indicator" : "bare_indicator", {{"components", comps}});
    return im;
  }
  Borvak* MakeAnimal(int lane, float y) {
    Entity* root = Make("Animal", "Borvak");
    root->transform.SetPosition({LaneObject::lanes()[static_cast<std::size_t>(lane)], y, 0});
    Entity* head = Make("Head", "BorvakHed", root);
    head->AddComponent<BoxCollider>()->size = {0.9f, 0.5f};
    // The Borvak component goes on last, when the head and its collider already exist.
    return root->AddComponent<Borvak>();
  }
};

// Of the first two animals, only the one at 3 lies between 0.5 and 6. Once the other moves to 4 it
// gets its own indicator in lane 3, while the newcomer in lane 1 gets none, so the count is two
// and not three.
TEST_F(IncomingManagerTest, EachAnimalIsAnnouncedOnceAndCleanupTakesEveryIndicatorBack) {
  IncomingManager* im = MakeManager();
  Borvak* a = MakeAnimal(1, 3);
  Borvak* b = MakeAnimal(3, 30);  // far above the strip
  for (int i = 0; i < 12; ++i) Step();
  EXPECT_TRUE(a->indicated);
  EXPECT_FALSE(b->indicated);
  EXPECT_TRUE(im->IsIndicating(1));
  ASSERT_EQ(im->OnField().size(), 1u);
  const Indicator* ind = im->OnField()[0]->GetComponent<Indicator>();
  EXPECT_EQ(ind->lane, 1);
  EXPECT_EQ(im->OnField()[0]->transform.Position().x, LaneObject::lanes()[1]);

  b->GetTransform().SetPosition({LaneObject::lanes()[3], 4, 0});
  Borvak* c = MakeAnimal(1, 5);  // its lane already shows a warning
  for (int i = 0; i < 12; ++i) Step();
  EXPECT_EQ(im->OnField().size(), 2u);
  EXPECT_FALSE(c->indicated);

  // Has to empty the field and free the lanes as well; a lane left marked would get no further
  // warning.
  im->CleanupIndicators();
  EXPECT_TRUE(im->OnField().empty());
  EXPECT_FALSE(im->IsIndicating(1));
  EXPECT_FALSE(im->IsIndicating(3));
}

TEST_F(IncomingManagerTest, AnIndicatorWithoutAlignmentIsPlacedButNotRegistered) {
  IncomingManager* im = MakeManager(false);
  Borvak* a = MakeAnimal(2, 3);
  for (int i = 0; i < 12; ++i) Step();
  EXPECT_TRUE(a->indicated);
  EXPECT_EQ(im->OnField().size(), 1u);
  EXPECT_FALSE(im->IsIndicating(2));
  im->DeregisterIndicator(7, im->OnField()[0].Get());  // out of range: left out
  EXPECT_EQ(im->OnField().size(), 1u);
}

}  // namespace
}  // namespace borvak::level_test
