#include "persistence_fixture.h"
#include "platform/time.h"

namespace borvak::persistence_test {
namespace {

using C = Definitions::Costume;

class StatOps : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    s = MakeStats();
    ASSERT_TRUE(UntilIdle(s));
  }
  StatManager* s = nullptr;
};

TEST_F(StatOps, ResourceLimitsRefuseImplausibleAdditions) {
  struct Case {
    bool scrap;
    int32_t amount;
    bool checkValid;
    bool result;
    int32_t added;
  } cases[] = {
      {true, 15000, true, false, 0}, {true, 0, true, false, 0},     {true, -5, true, false, 0},
      {true, 14999, true, true, 14999}, {true, 1, true, true, 1},   {true, 20000, false, false, 20000},
      {false, 19, true, true, 19},   {false, 20, true, false, 0},   {false, 0, false, false, 0},
      {false, 25, false, false, 25},
  };
  for (const Case& c : cases) {
    s->sd = SaveData{};
    const bool r = c.scrap ? s->addScrap(c.amount, c.checkValid) : s->addPaint(c.amount, c.checkValid);
    EXPECT_EQ(r, c.result) << c.amount;
    EXPECT_EQ(c.scrap ? s->scrapCollected() : s->paintCollected(), c.added) << c.amount;
  }
}

// A counter, a resource or the story position at the end of its range stays there instead of wrapping to
// the other end of the 32-bit range.
TEST_F(StatOps, CountsStopAtTheEndsOfTheirRange) {
  struct Counter {
    int32_t SaveData::*member;
    void (*add)(StatManager&);
  };
  const Counter counters[] = {
      {&SaveData::closeCalls, [](StatManager& m) { m.addCloseCall(); }},
      {&SaveData::totalDodges, [](StatManager& m) { m.addPlayerDodge(); }},
      {&SaveData::totalAdvances, [](StatManager& m) { m.addPlayerAdvance(); }},
      {&SaveData::borvaksDodged, [](StatManager& m) { m.addBorvakDodge(); }},
      {&SaveData::rocksDodged, [](StatManager& m) { m.addRockDodge(); }},
      {&SaveData::splattersDodged, [](StatManager& m) { m.addSplatterDodge(); }},
      {&SaveData::birdsScared, [](StatManager& m) { m.addBirdScared(); }},
      {&SaveData::grassFluffed, [](StatManager& m) { m.addGrassFluffed(); }},
      {&SaveData::crabsSpooked, [](StatManager& m) { m.addCrabSpooked(); }},
      {&SaveData::frogsSpooked, [](StatManager& m) { m.addFrogSpooked(); }},
      {&SaveData::fishSpooked, [](StatManager& m) { m.addFishSpooked(); }},
  };
  for (const Counter& c : counters) {
    s->sd.*c.member = INT32_MAX - 1;
    c.add(*s);
    c.add(*s);
    EXPECT_EQ(s->sd.*c.member, INT32_MAX);
  }
  s->sd.scrapCollected = INT32_MAX - 10;
  EXPECT_TRUE(s->addScrap(14999, true));
  EXPECT_EQ(s->scrapCollected(), INT32_MAX);
  s->sd.storyProgression = INT32_MAX;
  s->incrementStoryProgress(false);
  EXPECT_EQ(s->storyProgression(), INT32_MAX);
}

TEST_F(StatOps, HighScoresGoToTheSlotOfTheSceneName) {
  EXPECT_TRUE(s->setIfHighScore("g_river", 500));
  EXPECT_TRUE(s->setIfHighScore("story_river_escape", 500));  // equal counts
  EXPECT_FALSE(s->setIfHighScore("g_river", 499));
  EXPECT_EQ(s->retrieveHighScore("River"), 500);
  EXPECT_TRUE(s->setIfHighScore("g_cliff", 70));
  EXPECT_EQ((s->highScoreLevels()), (std::vector<std::string>{"River", "Cliff"}));
  EXPECT_TRUE(s->setIfHighScore("g_grass", 0));  // 0 on an empty slot: accepted, still empty
  EXPECT_EQ(s->retrieveHighScore("g_grass"), -1);
  EXPECT_EQ(s->retrieveHighScore("Menu"), -1);
  EXPECT_TRUE(s->setIfHighScore("Workshop", 9));
  EXPECT_EQ(s->retrieveHighScore("Menu"), 9);  // every other scene shares slot 5
  EXPECT_EQ(s->highScoreLevels().back(), "Unknown");
}

TEST_F(StatOps, CostumesThroughTheBitField) {
  EXPECT_TRUE(s->isCostumeUnlocked(C::ACE));
  EXPECT_FALSE(s->isCostumeUnlocked(C::MECH));
  const ResourceCost price = Definitions::GetCostumeCost(C::MECH);
  s->sd.scrapCollected = price.scrap + 2000;
  s->sd.paintCollected = price.paint + 10;
  EXPECT_TRUE(s->unlockCostume(C::MECH, price, false));
  EXPECT_FALSE(s->unlockCostume(C::MECH, price, false));  // owned: not sold twice
  EXPECT_TRUE(s->isCostumeUnlocked(C::MECH));
  EXPECT_EQ(s->scrapCollected(), 2000);
  EXPECT_EQ(s->paintCollected(), 10);
  s->unlockCostume(static_cast<C>(64), {}, true);  // past the bit set: nothing changes, nothing is saved
  EXPECT_FALSE(s->IsDiskBusy());
  // The record takes the bit set only when saved.
  EXPECT_EQ(s->sd.costumes, 0u);
  s->unlockCostume(C::MECH_YEEHAW, {}, true);
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_EQ(Read(Data()).sd.costumes, (1ull << 1) | (1ull << 12));
}

// Nothing is sold on credit: one scrap or one paint short refuses the sale and charges nothing; the exact
// price is enough.
TEST_F(StatOps, ACostumeIsSoldOnlyForWhatTheRecordHolds) {
  const ResourceCost price = Definitions::GetCostumeCost(C::ACE_GOO);
  struct Case {
    int scrap, paint;
    bool sold;
  };
  for (const Case& c : {Case{price.scrap - 1, price.paint, false}, Case{price.scrap, price.paint - 1, false},
                        Case{-5, price.paint, false}, Case{price.scrap, price.paint, true}}) {
    s->costumes.initialize(0);
    s->sd.scrapCollected = c.scrap;
    s->sd.paintCollected = c.paint;
    EXPECT_EQ(s->unlockCostume(C::ACE_GOO, price, false), c.sold) << c.scrap << " " << c.paint;
    EXPECT_EQ(s->isCostumeUnlocked(C::ACE_GOO), c.sold);
    EXPECT_EQ(s->scrapCollected(), c.sold ? 0 : c.scrap);
    EXPECT_EQ(s->paintCollected(), c.sold ? 0 : c.paint);
  }
  // What costs nothing (Tobrin's look, the default look every load sets) needs nothing in hand.
  s->sd.scrapCollected = -5;
  s->sd.paintCollected = -1;
  EXPECT_TRUE(s->unlockCostume(C::TOBRIN, {}, false));
  EXPECT_EQ(s->scrapCollected(), -5);
}

TEST_F(StatOps, PlayTimeCountsOnlyPlausibleStretches) {
  EXPECT_FALSE(s->stampTimeStop());  // never started
  Frames();
  s->stampTimeStart();
  World::Get().RunFrame(799.0f);
  EXPECT_TRUE(s->stampTimeStop());
  EXPECT_NEAR(s->totalTimePlayed(), 799.0f, 0.01f);
  s->stampTimeStart();
  World::Get().RunFrame(800.0f);
  EXPECT_FALSE(s->stampTimeStop());  // 800 s is too long to be play
  EXPECT_NEAR(s->totalTimePlayed(), 799.0f, 0.01f);
  s->stampTimeStart();
  EXPECT_FALSE(s->stampTimeStop());  // no time passed
}

// A won wave stops the clock and a glitch ending right after stops it again: the stretch counts once.
TEST_F(StatOps, PlayTimeCountsEachStartOnce) {
  Frames();
  s->stampTimeStart();
  World::Get().RunFrame(10.0f);
  EXPECT_TRUE(s->stampTimeStop());
  World::Get().RunFrame(5.0f);
  EXPECT_FALSE(s->stampTimeStop());
  EXPECT_NEAR(s->totalTimePlayed(), 10.0f, 0.01f);
  s->stampTimeStart();
  World::Get().RunFrame(3.0f);
  EXPECT_TRUE(s->stampTimeStop());
  EXPECT_NEAR(s->totalTimePlayed(), 13.0f, 0.01f);
}

TEST_F(StatOps, SnapshotMeasuresWhatTheLevelAdded) {
  EXPECT_FALSE(s->measureSnapshot().valid);
  s->sd.scrapCollected = 100;
  s->addBorvakDodge();
  s->startSnapshot();
  s->addScrap(40, true);
  s->addBorvakDodge();
  s->addBorvakDodge();
  s->addPlayerDodge();
  s->addCloseCall();
  s->addSplatterDodge();
  s->sd.totalTimePlayed += 12.5f;
  const SnapshotData d = s->measureSnapshot();
  EXPECT_TRUE(d.valid);
  EXPECT_EQ(d.added.scrapCollected, 40);
  EXPECT_EQ(d.added.borvaksDodged, 2);
  EXPECT_EQ(d.added.totalDodges, 1);
  EXPECT_EQ(d.added.closeCalls, 1);
  EXPECT_EQ(d.added.splattersDodged, 1);
  EXPECT_EQ(d.added.rocksDodged, 0);
  EXPECT_FLOAT_EQ(d.added.totalTimePlayed, 12.5f);
  MakeStats(false, false);  // the next scene's StatManager
  EXPECT_FALSE(s->measureSnapshot().valid);
}

TEST_F(StatOps, FlagSettersSaveAsAsked) {
  s->setTutorialComplete(true, false);
  s->incrementStoryProgress(false);
  EXPECT_FALSE(std::filesystem::exists(Data()));
  s->setStoryCompleted(true, true);  // written within the call
  EXPECT_EQ(Read(Data()).sd.storyProgression, 1);
  EXPECT_TRUE(Read(Data()).sd.tutorialCompleted);
  s->setCostumeDialogueComplete(true, true);  // a background save reaches the file without another save
  EXPECT_FALSE(Read(Data()).sd.costumeDialogueCompleted);
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_TRUE(Read(Data()).sd.costumeDialogueCompleted);
  s->resetStoryProgress(true);
  s->setWorkshopTutorialComplete(true, true);
  EXPECT_EQ(Read(Data()).sd.storyProgression, 0);
  EXPECT_TRUE(Read(Data()).sd.workshopTutorialCompleted);
}

}  // namespace
}  // namespace borvak::persistence_test
