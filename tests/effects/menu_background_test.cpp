/*
 * Checks which menu background is shown for a given story progression. A test sets up the
 * statistics service with a progression, builds the menu over three inactive backgrounds, runs one
 * frame so that the menu chooses, and reads which backgrounds are active. A save record that
 * arrives late is played by raising loadingCompleted, on which the menu must choose again without
 * waiting for a frame.
 */
#include "effects/menu_background.h"

#include <gtest/gtest.h>

#include <vector>

#include "../level/level_fixture.h"
#include "persistence/save_data_config.h"
#include "persistence/stat_manager.h"

namespace borvak::level_test {
namespace {

class MenuBackgroundTest : public LevelTest {
 protected:
  // Three inactive backgrounds A, B and C shown from progression 0, 3 and 7 on.
  MenuBackground* Menu() {
    Entity* e = Make("MenuBackground");
    auto* m = e->AddComponent<MenuBackground>();
    for (auto [min, name] : {std::pair{0, "A"}, std::pair{3, "B"}, std::pair{7, "C"}}) {
      Entity* bg = Make(name);
      bg->SetActive(false);
      m->backgrounds.push_back({min, bg});
    }
    return m;
  }
  // A statistics service with a record already in place, so it reads nothing from disk.
  static StatManager* Stats(int progression) {
    Entity* e = Make("Stats");
    // Inactive while the record is filled in, so that the service's creation hook already finds
    // one of the current version.
    e->SetActive(false);
    auto* s = e->AddComponent<StatManager>();
    s->sd.versionID = SaveDataConfig::CURRENT_VERSION;
    s->storyProgression(progression);
    e->SetActive(true);
    return s;
  }
  static std::vector<bool> Shown() {
    std::vector<bool> out;
    // The lookup has to find inactive entities too, as the hidden backgrounds are read through it.
    for (const char* n : {"A", "B", "C"}) out.push_back(Entity::Find(n)->ActiveSelf());
    return out;
  }
};

TEST_F(MenuBackgroundTest, ShowsTheLastSpanWhoseMinimumTheProgressionReaches) {
  struct Case {
    int progression;
    std::vector<bool> shown;
  } cases[] = {
      {-1, {false, false, false}}, {0, {true, false, false}}, {2, {true, false, false}}, {3, {false, true, false}},
      {5, {false, true, false}},   {6, {false, true, false}}, {7, {false, false, true}}, {40, {false, false, true}},
  };
  for (const Case& c : cases) {
    SetUp();
    Stats(c.progression);
    Menu();
    Frames(1);
    EXPECT_EQ(Shown(), c.shown) << "progression " << c.progression;
    TearDown();
  }
}

TEST_F(MenuBackgroundTest, ChoosesAgainWhenTheSaveRecordArrivesAfterTheFirstFrame) {
  StatManager* s = Stats(0);
  Menu();
  Frames(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  s->storyProgression(8);
  StatManager::loadingCompleted.Raise();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(MenuBackgroundTest, WithoutTheStatisticsServiceTheFirstSpanIsShownAndAnEmptyListShowsNothing) {
  MenuBackground* m = Menu();
  Frames(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  m->backgrounds.clear();
  // The result is an index into backgrounds, and -1 means that no span fits.
  EXPECT_EQ(m->ChooseSpan(5), -1);
}

}  // namespace
}  // namespace borvak::level_test
