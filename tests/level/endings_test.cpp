// The sequences at a wave's and a level's end, the statistics sheet, the grade and the retry buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/grade_display.h"
#include "level/over_seq.h"
#include "level/retry_menu.h"
#include "level/sequence_handler.h"
#include "level/stats_sheet.h"
#include "level/wave_clear.h"
#include "level/win_seq.h"
#include "level_fixture.h"
#include "platform/anim/animator.h"
#include "platform/ui/ui_image.h"

namespace borvak::level_test {
namespace {

class EndingsTest : public LevelTest {
 protected:
  // The animator comes with the image because the sequences switch both on and off together.
  static UiImage* Banner(Entity* parent, const std::string& name) {
    Entity* e = Make(name, "", parent);
    e->AddComponent<Animator>();
    return e->AddComponent<UiImage>();
  }
  static UiText* Label(Entity* parent, const std::string& name) { return Make(name, "", parent)->AddComponent<UiText>(); }
};

// A threshold belongs to the higher grade: 49999 is still C, 50000 is B, 75000 is A and 200000 is
// Z. Negative scores fall to C. GradeFor needs no world, so this is a plain TEST without the
// fixture.
TEST(GradeDisplayRule, ArcadeGradesFollowTheTotalScoreAndStoryIsAlwaysZ) {
  using G = GradeDisplay::Grade;
  struct Case {
    int score;
    G grade;
  } cases[] = {{0, G::C},       {49999, G::C},  {50000, G::B},  {74999, G::B},
               {75000, G::A},   {199999, G::A}, {200000, G::Z}, {-500, G::C}};
  for (const Case& c : cases) {
    EXPECT_EQ(GradeDisplay::GradeFor(c.score, true), c.grade) << c.score;
    EXPECT_EQ(GradeDisplay::GradeFor(c.score, false), G::Z) << c.score;
  }
}

// Separators count groups of three from the decimal point and leave the sign out, so -1234 becomes
// -1,234 and 999 gets none. The fraction keeps its two digits even for 0.
TEST(StatsSheetFormat, TwoDecimalsAndWholeNumbersWithGroupSeparators) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{83.5, 2, "83.50"},     {12.345, 2, "12.35"},     {0, 2, "0.00"},         {1234.5, 2, "1,234.50"},
               {1234, 0, "1,234"},     {999, 0, "999"},          {1000000, 0, "1,000,000"}, {-1234, 0, "-1,234"},
               {123456.789, 2, "123,456.79"}};
  for (const Case& c : cases) EXPECT_EQ(StatsSheet::FormatN(c.value, c.decimals), c.text) << c.value;
}

TEST_F(EndingsTest, TheStatisticsSheetWritesItsValuesAndShowsTheGradeAndRetryOptions) {
  // The sheet is given no reference to this canvas; the name is what connects them, so it has to
  // stay as it is.
  Make("InGameCanvas");
  Entity* canvas = Make("PostGameCanvas");
  // Kept inactive while the sheet and its references are put together, and switched on once they
  // are complete.
  canvas->SetActive(false);
  auto* sheet = canvas->AddComponent<StatsSheet>();
  UiText* time = Label(canvas, "Time");
  UiText* scrap = Label(canvas, "Scrap");
  UiText* dodges = Label(canvas, "Dodges");
  UiText* total = Label(canvas, "Total");
  Entity* grade = Make("Grade", "", canvas);
  grade->AddComponent<Animator>();
  auto* gd = grade->AddComponent<GradeDisplay>();
  Entity* retry = Make("ButtonRetry", "", canvas);
  sheet->timeVal = time->GetEntity();
  sheet->scrapVal = scrap->GetEntity();
  sheet->dodgesVal = dodges->GetEntity();
  sheet->totalScoreVal = total->GetEntity();
  sheet->paintVal = Make("NoLabel", "", canvas);  // an entity without a label is skipped
  sheet->gradeDisplay = grade;
  sheet->retryOptions = {Ref<Entity>(retry)};
  // The parts start out inactive, so finding them active later shows that ActivateStatDisplay did
  // it and not UpdateStatDisplay.
  for (Entity* e : {time->GetEntity(), scrap->GetEntity(), dodges->GetEntity(), total->GetEntity(), grade, retry})
    e->SetActive(false);
  canvas->SetActive(true);

  SnapshotData snap;
  snap.added.totalTimePlayed = 83.5f;
  snap.added.scrapCollected = 1234;
  // The two dodge counts differ on purpose of the check: 7 or 3 in the label tells which counter
  // was read.
  snap.added.borvaksDodged = 7;
  snap.added.rocksDodged = 3;
  sheet->UpdateStatDisplay(76543, snap);
  EXPECT_EQ(time->text, "83.50 S");
  EXPECT_EQ(scrap->text, "1,234");
  EXPECT_EQ(dodges->text, "7");
  EXPECT_EQ(total->text, "76,543");
  EXPECT_EQ(gd->CurrentGrade(), GradeDisplay::Grade::A);
  // The cliff setting swaps the borvak count for the rock count. The second update also works the
  // grade out afresh: 76543 lay above 75000 and gave A, 10 gives C.
  sheet->isCliff = true;
  sheet->UpdateStatDisplay(10, snap);
  EXPECT_EQ(dodges->text, "3");
  EXPECT_EQ(gd->CurrentGrade(), GradeDisplay::Grade::C);

  sheet->ActivateStatDisplay();
  EXPECT_TRUE(time->GetEntity()->ActiveSelf());
  EXPECT_TRUE(grade->ActiveSelf());
  EXPECT_TRUE(retry->ActiveSelf());
  EXPECT_FALSE(Entity::Find("InGameCanvas")->ActiveSelf());
  EXPECT_EQ(sheet->Input(), nullptr);  // arcade: no tap to leave
  // Freezing stops the animator by setting its speed to 0 and does not disable it.
  gd->FreezeAnimation();
  EXPECT_FLOAT_EQ(grade->GetComponent<Animator>()->speed, 0.0f);
}

// The playing flag is static, so it belongs to the handler class and not to one canvas. The test
// walks it through an early end, which must not set it, then the start, a hide and a second start.
TEST_F(EndingsTest, TheGameOverSequencePlaysOnceAndItsEndCountsOnlyOnceStarted) {
  MakePlayer();
  GameManager* gm = MakeLevel();
  Entity* canvas = Make("GameOverCanvas");
  canvas->AddComponent<GameOverHandler>();
  UiImage* banner = Banner(canvas, "Banner");
  auto* end = banner->GetEntity()->AddComponent<OverSeq>();
  Frames(2);
  EXPECT_FALSE(banner->Enabled());  // hidden from the first frame
  ASSERT_TRUE(gm->IsGamePlaying());

  end->EndOfSequence();  // an animation ending before the sequence began
  EXPECT_FALSE(GameOverHandler::playing);
  // The sequence is started through the game manager here, which covers the link from an expired
  // level to the handler as well.
  gm->TimeExpired();
  EXPECT_TRUE(GameOverHandler::playing);
  EXPECT_TRUE(banner->Enabled());
  EXPECT_TRUE(banner->GetEntity()->GetComponent<Animator>()->Enabled());

  // Hiding switches the banner off but leaves playing set, and the second start does not bring the
  // banner back.
  GameOverHandler::Hide();
  EXPECT_FALSE(banner->Enabled());
  EXPECT_TRUE(GameOverHandler::playing);
  GameOverHandler::StartSequence();  // at most once a level
  EXPECT_FALSE(banner->Enabled());

  // The victory's end before its start is ignored as well.
  Entity* win = Make("WinCanvas");
  win->AddComponent<WinHandler>();
  auto* winEnd = Make("WinEnd", "", win)->AddComponent<WinSeq>();
  Frames(1);
  winEnd->EndOfSequence();
  EXPECT_FALSE(WinHandler::playing);
}

// StartSequence and Hide are static and act on the instance, which is asked for only after a first
// frame has run. With useChildren the banners below the canvas appear; without it, wave n shows
// entry n - 1 of overrides.
TEST_F(EndingsTest, WaveClearShowsTheChildrenOrTheOverrideOfTheWave) {
  Entity* canvas = Make("WaveClearCanvas");
  auto* wc = canvas->AddComponent<WaveClear>();
  UiImage* child = Banner(canvas, "Child");
  Frames(1);
  ASSERT_EQ(WaveClear::instance(), wc);
  WaveClear::StartSequence(3, true);
  EXPECT_TRUE(child->Enabled());
  WaveClear::Hide();
  EXPECT_FALSE(child->Enabled());
  EXPECT_FALSE(child->GetEntity()->GetComponent<Animator>()->Enabled());

  wc->useChildren = false;
  std::vector<UiImage*> banners;
  for (int i = 0; i < 8; ++i) {
    // These banners have no parent, so switching the canvas's children cannot touch them.
    banners.push_back(Banner(nullptr, "Wave" + std::to_string(i + 1)));
    // Switched off by hand, so that an enabled banner can only come from StartSequence.
    banners.back()->SetEnabled(false);
    wc->overrides.emplace_back(banners.back()->GetEntity());
  }
  // Eight entries cover waves 1 to 8. Wave 9 would be index 8, past the end, so nothing shows and
  // DisplayIndex gives -1.
  WaveClear::StartSequence(9, false);  // beyond the list: nothing
  for (UiImage* b : banners) EXPECT_FALSE(b->Enabled());
  EXPECT_EQ(wc->DisplayIndex(), -1);
  WaveClear::StartSequence(2, false);
  EXPECT_TRUE(banners[1]->Enabled());
  EXPECT_FALSE(child->Enabled());
  EXPECT_EQ(wc->DisplayIndex(), 1);
  WaveClear::Hide();
  EXPECT_FALSE(banners[1]->Enabled());
}

// The third part is assigned to no field of the menu and serves as a control: it must stay
// inactive while the other three come on. The in-game canvas is not handed to the menu either, so
// its name has to match.
TEST_F(EndingsTest, TheRetryMenuShowsItsPartsAndHidesTheInGameCanvas) {
  Entity* inGame = Make("InGameCanvas");
  auto* menu = Make("RetryGameCanvas")->AddComponent<RetryMenu>();
  Entity* parts[4];
  for (int i = 0; i < 4; ++i) {
    parts[i] = Make("Part" + std::to_string(i));
    parts[i]->SetActive(false);
  }
  menu->background = parts[0];
  menu->aceText = parts[1];
  menu->optionsBox = parts[3];  // aceFloats left out: skipped
  menu->ActivateRetryMenu();
  EXPECT_TRUE(parts[0]->ActiveSelf());
  EXPECT_TRUE(parts[1]->ActiveSelf());
  EXPECT_FALSE(parts[2]->ActiveSelf());
  EXPECT_TRUE(parts[3]->ActiveSelf());
  EXPECT_FALSE(inGame->ActiveSelf());
}

}  // namespace
}  // namespace borvak::level_test
