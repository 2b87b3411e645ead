/*
 * Checks a button that works only while its costume is owned, with the statistics service as the
 * source of ownership. A costume becomes owned through a save file written before the service
 * starts, or through an unlock while it runs. MakeButton activates the finished entity, and that
 * activation makes the check, so the service must have read its file by then. One test leaves the
 * service out to pin down the fallback.
 */
#include "workshop/costume_conditional.h"

#include "persistence/persistence_fixture.h"
#include "platform/ui/button.h"

namespace borvak::persistence_test {
namespace {

using Costume = Definitions::Costume;

class CostumeConditionalTest : public PersistenceTest {
 protected:
  struct Parts {
    Entity* entity;
    Button* button;
    Entity* blocker;
  };
  // The button's entity starts inactive so the fields are in place before the enable hook, as a scene sets them.
  Parts MakeButton(Costume costume, bool withBlocker = true) {
    Entity* e = World::Get().CreateEntity("LookButton");
    e->SetActive(false);
    auto* button = e->AddComponent<Button>();
    auto* c = e->AddComponent<CostumeConditional>();
    c->costume = costume;
    Entity* blocker = nullptr;
    if (withBlocker) {
      blocker = World::Get().CreateEntity("Lock");
      c->blocker = blocker;
    }
    e->SetActive(true);
    return {e, button, blocker};
  }
};

TEST_F(CostumeConditionalTest, ButtonWorksExactlyWhenTheCostumeIsOwned) {
  SaveData saved;
  // Ownership is a 64-bit mask in which the costume's enumeration value is the bit number.
  saved.costumes = (1ull << static_cast<int>(Costume::ACE)) | (1ull << static_cast<int>(Costume::ACE_CASUAL));
  Put(Data(), FileFor(Stamped(saved)));
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  const struct {
    Costume costume;
    bool owned;
  } cases[] = {{Costume::ACE, true}, {Costume::ACE_CASUAL, true}, {Costume::MECH, false}, {Costume::TOBRIN, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.costume));
    Parts p = MakeButton(c.costume);
    EXPECT_EQ(p.button->interactable, c.owned);
    EXPECT_EQ(p.blocker->ActiveSelf(), !c.owned);
  }
}

TEST_F(CostumeConditionalTest, FollowsAPurchaseTheNextTimeItIsEnabled) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  Parts p = MakeButton(Costume::MECH);
  EXPECT_FALSE(p.button->interactable);
  s->unlockCostume(Costume::MECH, {}, false);
  EXPECT_FALSE(p.button->interactable);  // acts on enable only
  // Switching the entity off and on runs the enable hook again, which reads ownership anew.
  p.entity->SetActive(false);
  p.entity->SetActive(true);
  EXPECT_TRUE(p.button->interactable);
  EXPECT_FALSE(p.blocker->ActiveSelf());
}

// No service is created here, so ownership cannot be looked up. The absent blocker must be
// tolerated in both outcomes, the working button and the dead one.
TEST_F(CostumeConditionalTest, WithoutBlockerOrStatisticsOnlyTheDefaultLookWorks) {
  Parts ace = MakeButton(Costume::ACE, false);
  Parts mech = MakeButton(Costume::MECH, false);
  EXPECT_TRUE(ace.button->interactable);
  EXPECT_FALSE(mech.button->interactable);
}

}  // namespace
}  // namespace borvak::persistence_test
