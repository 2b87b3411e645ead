// The shop's pages and the purchase: prices and what an owned costume hides, the buttons that need an owned
// costume or its price, the generic page, the counters, the confirm sequence and what a refusal leaves.
#include <gtest/gtest.h>

#include "platform/anim/anim_controller_loader.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_text.h"
#include "scenes/enabler.h"
#include "workshop/cost_writer.h"
#include "workshop/costume_animator.h"
#include "workshop/costume_conditional.h"
#include "workshop/generic_costume_data.h"
#include "workshop/resource_conditional.h"
#include "workshop/resource_writer.h"
#include "workshop/set_generic_costume_data.h"
#include "workshop/unlock_animator.h"
#include "workshop/yes_sequence.h"
#include "workshop_fixture.h"

namespace borvak::workshop_test {
namespace {

using Costume = Definitions::Costume;

// The smallest controller that parses: one layer with one state. The reference keeps the given
// name, which is what the tests compare to tell which look is in place.
AssetRef<AnimController> Look(const std::string& name) {
  AnimLoadResult r = AnimControllerLoader::Parse(R"({"layers": [{"states": [{"name": "Idle"}]}]})", name + ".json");
  EXPECT_TRUE(r.ok) << r.error;
  return {name, r.controller};
}

// A page as the scene builds it: entity inactive while the fields go in, then shown.
class Shop : public WorkshopTest {
 protected:
  // The page stays inactive after set-up, so components a test adds to it or its children do not
  // run their enable hooks until the page is shown.
  void SetUp() override {
    WorkshopTest::SetUp();
    Open();
    stats = MakeStats();
    page = Make("Page");
    page->SetActive(false);
  }
  UiText* Label(const std::string& name) { return Make(name, "", page)->AddComponent<UiText>(); }
  // Switching off first matters when the page is already showing: the widgets read prices, amounts
  // and ownership as they are enabled, so only a new activation makes them pick up a change.
  void Show() {
    page->SetActive(false);
    page->SetActive(true);
  }
  // Sets the ownership bit in the running service directly, without payment or a save. Widgets
  // already showing do not notice until the next Show.
  void Own(Costume c) { stats->costumes.setBit(static_cast<uint32_t>(c)); }
  // Writes the amounts into the service's record in memory; the data file keeps its old values
  // until something saves.
  void Hold(int scrap, int paint) {
    stats->sd.scrapCollected = scrap;
    stats->sd.paintCollected = paint;
  }
  StatManager* stats = nullptr;
  Entity* page = nullptr;
};

TEST_F(Shop, APriceShowsUntilTheCostumeIsOwnedThenItsLabelsObjectsAndButtonGo) {
  auto* writer = page->AddComponent<CostWriter>();
  writer->costume = Costume::MECH;
  writer->scrapText = Label("Scrap");
  writer->paintText = Label("Paint");
  Entity* icon = Make("Icon", "", page);
  writer->otherObjects = {icon};
  Entity* buy = Make("Buy", "", page);
  writer->costumeButton = buy->AddComponent<Button>();
  Show();
  // Amounts of a thousand or more are written with a comma between the groups of digits.
  EXPECT_EQ(writer->scrapText->text, "9,000");
  EXPECT_EQ(writer->paintText->text, "20");
  EXPECT_TRUE(buy->GetComponent<Button>()->interactable);
  Own(Costume::MECH);
  Show();
  EXPECT_FALSE(writer->scrapText->GetEntity()->ActiveSelf());
  EXPECT_FALSE(writer->paintText->GetEntity()->ActiveSelf());
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_FALSE(buy->GetComponent<Button>()->interactable);
}

// One page serves every costume: after an owned one, a costume not yet owned shows its price again.
TEST_F(Shop, TheGenericPageTakesTheChosenCostumesTitleLookAndPrice) {
  // The owned costume comes first, so its hidden price labels must be brought back for the second
  // one.
  Own(Costume::MECH);
  auto* data = page->AddComponent<GenericCostumeData>();
  data->title = Label("Title");
  Entity* preview = Make("Preview", "", page);
  data->button = preview->AddComponent<Animator>();
  data->costumes = {{Costume::MECH, Look("player_mech"), "Mech"}, {Costume::ACE_GOO, Look("player_goo"), "Goo ace"}};
  auto* writer = page->AddComponent<CostWriter>();
  writer->costumeData = data;
  writer->scrapText = Label("Scrap");
  writer->paintText = Label("Paint");
  Entity* button = Make("LookGoo");
  // The test never activates the page itself. Choosing a costume runs the Enabler on the same
  // entity, and that shows the page.
  button->AddComponent<Enabler>()->enableObjects = {page};
  auto* chooser = button->AddComponent<SetGenericCostumeData>();
  chooser->costume = Costume::MECH;
  chooser->SetGenericCostume();
  // Titles are shown in capitals, whatever the case of the entry.
  EXPECT_EQ(data->title->text, "MECH");
  EXPECT_EQ(data->button->controller.Name(), "player_mech");
  EXPECT_FALSE(writer->scrapText->GetEntity()->ActiveSelf());
  // The page has to be off before the next choice, so that enabling it runs the price writer again
  // for the new costume.
  page->SetActive(false);
  chooser->costume = Costume::ACE_GOO;
  chooser->SetGenericCostume();
  EXPECT_EQ(data->title->text, "GOO ACE");
  EXPECT_EQ(data->button->controller.Name(), "player_goo");
  EXPECT_TRUE(writer->scrapText->GetEntity()->ActiveSelf());
  EXPECT_EQ(writer->scrapText->text, "13,500");
  EXPECT_EQ(data->GetCost().paint, 32);
  // A costume without an entry keeps the last title and look.
  page->SetActive(false);
  // The chosen costume itself still changes, although no entry supplies a title or look for it.
  chooser->costume = Costume::SM_TRI;
  chooser->SetGenericCostume();
  EXPECT_EQ(data->title->text, "GOO ACE");
  EXPECT_EQ(data->GetCostume(), Costume::SM_TRI);
}

// The two conditions are independent: the first case can pay the full price, yet wearing stays
// blocked because the costume is not owned. Each blocker is active exactly when its button is
// dead.
TEST_F(Shop, BuyNeedsTheWholePriceAndWearNeedsTheCostume) {
  auto* data = page->AddComponent<CostumeData>();
  data->costume = Costume::ACE_CASUAL;
  Entity* buy = Make("Buy", "", page);
  buy->AddComponent<Button>();
  auto* affordable = buy->AddComponent<ResourceConditional>();
  affordable->costumeData = data;
  affordable->blocker = Make("TooDear", "", page);
  Entity* wear = Make("Wear", "", page);
  wear->AddComponent<Button>();
  auto* owned = wear->AddComponent<CostumeConditional>();
  owned->costumeData = data;
  owned->blocker = Make("NotYours", "", page);
  const ResourceCost price = Definitions::GetCostumeCost(Costume::ACE_CASUAL);
  const struct {
    int scrap, paint;
    bool buys;
  } cases[] = {{price.scrap, price.paint, true}, {price.scrap - 1, price.paint, false}, {price.scrap, price.paint - 1, false}};
  // The exact price is enough, and being one short of either resource is refused, so both amounts
  // are compared and equality counts as affordable.
  for (const auto& c : cases) {
    Hold(c.scrap, c.paint);
    Show();
    EXPECT_EQ(buy->GetComponent<Button>()->interactable, c.buys) << c.scrap << " " << c.paint;
    EXPECT_EQ(affordable->blocker->ActiveSelf(), !c.buys);
    EXPECT_FALSE(wear->GetComponent<Button>()->interactable);
    EXPECT_TRUE(owned->blocker->ActiveSelf());
  }
  Own(Costume::ACE_CASUAL);
  Show();
  EXPECT_TRUE(wear->GetComponent<Button>()->interactable);
  EXPECT_FALSE(owned->blocker->ActiveSelf());
}

// The confirm sequence with its two animations (whose ends are asset data, called here by hand).
class Purchase : public Shop {
 protected:
  // Builds the whole page while it is inactive. The sequence ties the parts together: it reads the
  // costume from the data, runs the showcase and lock animations, rolls both counters, blocks the
  // Yes button meanwhile and finally uses the back enabler.
  void SetUp() override {
    Shop::SetUp();
    data = page->AddComponent<CostumeData>();
    data->costume = Costume::MECH;
    Entity* showcase = Make("Showcase", "", page);
    showcase->AddComponent<Animator>();
    costume = showcase->AddComponent<CostumeAnimator>();
    lock = Make("Lock", "", page);
    // The lock is hidden before its animators are added, because it must appear only once a
    // purchase has gone through.
    lock->SetActive(false);
    lock->AddComponent<Animator>();
    unlock = lock->AddComponent<UnlockAnimator>();
    for (ResourceType t : {ResourceType::SCRAP, ResourceType::PAINT}) {
      Entity* e = Make("Counter", "", page);
      // Resource type and text element have to be set before the counter is first enabled, since
      // that is when it writes its amount.
      e->SetActive(false);
      counters.push_back(e->AddComponent<ResourceWriter>());
      counters.back()->resourceType = t;
      counters.back()->textElement = e->AddComponent<UiText>();
      e->SetActive(true);
    }
    yes = Make("Yes", "", page)->AddComponent<Button>();
    // The list lies outside the page and starts hidden, so its activation is the sign that the
    // sequence has reached its end and gone back.
    list = Make("List");
    list->SetActive(false);
    auto* back = Make("Back")->AddComponent<Enabler>();
    back->enableObjects = {list};
    sequence = page->AddComponent<YesSequence>();
    sequence->costumeData = data;
    sequence->costumeAnimator = costume;
    sequence->unlockObject = lock;
    sequence->resourceWriters = {counters[0], counters[1]};
    sequence->disableButton = yes;
    sequence->backEnabler = back;
  }
  CostumeData* data = nullptr;
  CostumeAnimator* costume = nullptr;
  UnlockAnimator* unlock = nullptr;
  Entity* lock = nullptr;
  std::vector<ResourceWriter*> counters;
  Button* yes = nullptr;
  Entity* list = nullptr;
  YesSequence* sequence = nullptr;
};

TEST_F(Purchase, YesPaysThenPlaysBothAnimationsWhileTheCountersRollThenGoesBack) {
  // The costume costs 9,000 scrap and 20 paint, so 9,500 and 25 leave 500 and 5.
  Hold(9500, 25);
  Show();
  EXPECT_EQ(counters[0]->textElement->text, "9,500");
  // Payment, unlock and the start of the save all happen within this call; only the display takes
  // further frames. The checks that follow therefore run before any frame has passed.
  sequence->YesPressed();
  EXPECT_TRUE(stats->isCostumeUnlocked(Costume::MECH));
  EXPECT_EQ(stats->scrapCollected(), 500);
  EXPECT_TRUE(stats->IsDiskBusy()) << "saved at once";
  EXPECT_FALSE(yes->interactable);
  EXPECT_TRUE(lock->ActiveSelf());
  EXPECT_TRUE(counters[0]->IsRolling());
  Frames(10);
  sequence->YesPressed();  // the button is dead: nothing is bought twice
  EXPECT_EQ(stats->scrapCollected(), 500);
  // The end of the unlock animation hides the lock, but the sequence waits for both animations, so
  // the page stays until the costume's one ends too.
  unlock->AnimationComplete();
  EXPECT_FALSE(lock->ActiveSelf());
  Frames(3);
  EXPECT_FALSE(list->ActiveSelf()) << "the costume's own animation is still to play";
  EXPECT_FALSE(yes->interactable);
  costume->AnimationComplete();
  // The sequence notices the finished animations while frames run, not inside AnimationComplete,
  // so it needs frames to go back and free the button.
  Frames(2);
  EXPECT_TRUE(list->ActiveSelf());
  EXPECT_TRUE(yes->interactable);
  EXPECT_FALSE(counters[0]->IsRolling());
  EXPECT_EQ(counters[0]->textElement->text, "500");
  // Small amounts are padded to two digits, so 5 reads 05.
  EXPECT_EQ(counters[1]->textElement->text, "05");
  // The save runs in the background, so the file is read only after the service has gone idle.
  ASSERT_TRUE(UntilIdle(stats));
  EXPECT_EQ(OnDisk().scrapCollected, 500);
}

TEST_F(Purchase, WhileTheCountersRollTheyShowAmountsBetweenBeforeAndAfter) {
  Hold(9500, 25);
  Show();
  // With no delay between updates the counter can change its number in every frame, so the loop
  // sees as many different values as possible.
  counters[0]->randomUpdateDelay = 0;
  sequence->YesPressed();
  for (int i = 0; i < 30; ++i) {
    Frames();
    const std::string t = counters[0]->textElement->text;
    // Rebuilds the number from its digits and skips the commas: 9,500 goes through 9, 95 and 950
    // to 9500.
    int shown = 0;
    for (char c : t)
      if (c != ',') shown = shown * 10 + (c - '0');
    // The limits are the amounts after and before the payment, and both ends are allowed.
    EXPECT_GE(shown, 500);
    EXPECT_LE(shown, 9500);
  }
}

// Refused: owned already, or one scrap or one paint short. The file is not touched and nothing plays.
TEST_F(Purchase, ARefusedPurchaseChangesNothingOnDisk) {
  const ResourceCost price = Definitions::GetCostumeCost(Costume::MECH);
  const struct {
    bool owned;
    int scrap, paint;
  } cases[] = {{true, 20000, 50}, {false, price.scrap - 1, price.paint}, {false, price.scrap, price.paint - 1}};
  // The owned case holds far more than the price, so ownership alone can be what refuses it. The
  // other two are not owned and lack a single unit of one resource.
  for (const auto& c : cases) {
    // Replaces the whole set of owned costumes, so nothing carries over from the case before; bit
    // 1 is the costume on sale.
    stats->costumes.initialize(c.owned ? 1ull << 1 : 0);
    Hold(c.scrap, c.paint);
    // Writes the case's state out before the bytes are taken, so the comparison afterwards shows
    // whether the refused purchase wrote anything.
    stats->SerialSave(StatManager::DATA_FILE_NAME);
    const auto before = ReadWholeFile(Data()).bytes;
    Show();
    sequence->YesPressed();
    // An idle disk straight after the press means no save was even begun.
    EXPECT_FALSE(stats->IsDiskBusy());
    Frames(5);
    EXPECT_EQ(ReadWholeFile(Data()).bytes, before) << c.owned << " " << c.scrap << " " << c.paint;
    EXPECT_EQ(stats->scrapCollected(), c.scrap);
    EXPECT_EQ(stats->paintCollected(), c.paint);
    EXPECT_EQ(stats->isCostumeUnlocked(Costume::MECH), c.owned);
    EXPECT_TRUE(yes->interactable);
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_FALSE(counters[0]->IsRolling());
  }
}

// Disabling the page ends the sequence early: the button is freed and the lock hidden without
// either animation finishing. The costume stays bought, because it was paid for and unlocked at
// the press, not at the end of the animations.
TEST_F(Purchase, LeavingThePageMidwayLetsTheButtonWorkAgain) {
  Hold(9500, 25);
  Show();
  sequence->YesPressed();
  page->SetActive(false);
  EXPECT_TRUE(yes->interactable);
  EXPECT_FALSE(lock->ActiveSelf());
  EXPECT_TRUE(stats->isCostumeUnlocked(Costume::MECH));
}

}  // namespace
}  // namespace borvak::workshop_test
