/*
 * Checks which analytics records AnalyticsManager produces, reading them from the captured list
 * that the fixture empties around each test. Progression is driven three ways: by playing a level
 * to a knock-out, by calling the manager directly, and by loading a scene whose own component
 * reports. Loops over a table of cases clear the capture before each one, so a case sees its own
 * records; those that also build a world reset it first and disable the story graph afterwards.
 */
#include "analytics/analytics_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analytics_fixture.h"
#include "level/game_manager.h"

namespace borvak::analytics_test {
namespace {

using ::testing::ElementsAre;
using nlohmann::json;
using Mode = SceneGraph::Mode;
using PT = AnalyticsManager::ProgressionType;
using TT = AnalyticsManager::TutorialType;

// A level scene of the story, knocked out in its first wave.
class KnockOutTest : public AnalyticsTest {
 protected:
  // Puts the graph at position 7 before the scene and the level exist, then steps once so that the
  // level is playing when the player is knocked out. The two assertions confirm that it really was
  // playing, and then over.
  void KnockOut(Mode mode) {
    MakeGraph(mode, 7);
    LoadScene("g_river");
    MakePlayer(0);
    GameManager* gm = MakeLevel();
    Step();
    ASSERT_TRUE(gm->IsGamePlaying());
    gm->PlayerDeadLevel(false);
    ASSERT_TRUE(gm->IsGameOver());
  }
};

TEST_F(KnockOutTest, AnArcadeLevelReportsNothing) {
  KnockOut(Mode::ARCADE);
  // GoogleTest evaluates the streamed message only on failure, when the list holds a record, so
  // front() is not called on an empty list.
  EXPECT_TRUE(Analytics::Captured().empty()) << Names().front();
}

TEST_F(KnockOutTest, AStoryLevelReportsItsFailWithTheSceneAndTheStoryPosition) {
  KnockOut(Mode::STORY);
  ASSERT_FALSE(Analytics::Captured().empty());
  // The last record is the one checked, since a story level also records its own start.
  const Analytics::Record& last = Analytics::Captured().back();
  EXPECT_EQ(last.name, "level_fail");
  EXPECT_EQ(last.params, (json{{"level", "g_river"}, {"index", 7}}));
}

// In a level the controller's mode rules, and a level started without the story graph plays as arcade.
TEST_F(KnockOutTest, InALevelOnlyStoryPlayReports) {
  struct Case {
    std::optional<Mode> graph;
    bool reported;
  } cases[] = {{std::nullopt, false}, {Mode::ARCADE, false}, {Mode::STORY, true}};
  for (const Case& c : cases) {
    World::Reset();
    Analytics::ClearCaptured();
    if (c.graph) MakeGraph(*c.graph, 4);
    LoadScene("g_cliff");
    MakePlayer(0);
    MakeLevel();
    Step();
    Analytics::ClearCaptured();  // the story level's own start
    AnalyticsManager::ReportProgressionEvent(PT::LEVEL_COMPLETE);
    // Disabled ahead of the next reset, as the fixture does at teardown, and ahead of the
    // assertion, which can end the test early.
    if (SceneGraph* graph = SceneGraph::instance()) graph->SetEnabled(false);
    ASSERT_EQ(Analytics::Captured().size(), c.reported ? 1u : 0u) << (c.graph ? static_cast<int>(*c.graph) : -1);
    if (c.reported) {
      EXPECT_EQ(Analytics::Captured()[0].params, (json{{"level", "g_cliff"}, {"index", 4}}));
    }
  }
}

// Scenes without a level controller: a cutscene's ReportProgression, with and without the story graph.
TEST_F(AnalyticsTest, WithoutALevelControllerTheGraphDecidesAndGivesTheIndex) {
  struct Case {
    const char* what;
    std::optional<Mode> graph;
    const char* scene;
    std::optional<int> index;  // none: nothing is reported
  } cases[] = {
      {"no graph: the scene's index in the list", std::nullopt, "s_credits", 2},
      {"no graph, a scene outside the list", std::nullopt, "s_elsewhere", -1},
      {"story graph: its position", Mode::STORY, "s_credits", 5},
      {"arcade graph: not progression", Mode::ARCADE, "s_credits", std::nullopt},
  };
  for (const Case& c : cases) {
    World::Reset();
    Analytics::ClearCaptured();
    // The list puts s_credits at index 2 while the graph below stands at 5, so the two sources of
    // the index cannot be confused; s_elsewhere is not listed and reports -1.
    World::Get().SetSceneList({"Boot", "Menu", "s_credits"});
    if (c.graph) MakeGraph(*c.graph, 5);
    // The scene's one entity does the reporting, so the event comes from the frames run below and
    // not from a direct call.
    LoadScene(c.scene, json::array({{{"name", "Reporter"},
                                     {"components", json::array({{{"type", "ReportProgression"},
                                                                  {"progressionType", "LEVEL_COMPLETE"}}})}}}));
    Frames(3);
    if (SceneGraph* graph = SceneGraph::instance()) graph->SetEnabled(false);
    if (!c.index) {
      EXPECT_TRUE(Analytics::Captured().empty()) << c.what;
      continue;
    }
    ASSERT_EQ(Analytics::Captured().size(), 1u) << c.what;
    EXPECT_EQ(Analytics::Captured()[0].name, "level_complete") << c.what;
    EXPECT_EQ(Analytics::Captured()[0].params, (json{{"level", c.scene}, {"index", *c.index}})) << c.what;
  }
}

TEST_F(AnalyticsTest, ProgressionAndTutorialKindsMapOntoTheStandardEvents) {
  LoadScene("g_cave");
  // Seven kinds go in and six names come out: the value 6 lies past the named kinds and records
  // nothing.
  for (PT t : {PT::GAME_START, PT::GAME_OVER, PT::LEVEL_START, PT::LEVEL_COMPLETE, PT::LEVEL_FAIL, PT::LEVEL_QUIT,
               static_cast<PT>(6)})
    AnalyticsManager::ReportProgressionEvent(t);
  EXPECT_THAT(Names(), ElementsAre("game_start", "game_over", "level_start", "level_complete", "level_fail", "level_quit"));
  EXPECT_EQ(Analytics::Captured()[0].params, json::object());  // game start and over carry no level

  // The middle kinds share one event name and differ by step, from 1 for SWIPE to 4 for PICKUP;
  // START and COMPLETE carry no step.
  struct Case {
    TT type;
    const char* name;
    json params;
  } cases[] = {
      {TT::START, "tutorial_start", {{"tutorial_id", "QK"}}},
      {TT::SWIPE, "tutorial_step", {{"tutorial_id", "QK"}, {"step", 1}}},
      {TT::TAP, "tutorial_step", {{"tutorial_id", "QK"}, {"step", 2}}},
      {TT::MULTITAP, "tutorial_step", {{"tutorial_id", "QK"}, {"step", 3}}},
      {TT::PICKUP, "tutorial_step", {{"tutorial_id", "QK"}, {"step", 4}}},
      {TT::COMPLETE, "tutorial_complete", {{"tutorial_id", "QK"}}},
  };
  for (const Case& c : cases) {
    Analytics::ClearCaptured();
    AnalyticsManager::ReportTutorialEvent(c.type);
    ASSERT_EQ(Analytics::Captured().size(), 1u) << c.name;
    EXPECT_EQ(Analytics::Captured()[0].name, c.name);
    EXPECT_EQ(Analytics::Captured()[0].params, c.params) << c.name;
  }
  Analytics::ClearCaptured();
  AnalyticsManager::ReportTutorialEvent(static_cast<TT>(6));
  EXPECT_TRUE(Analytics::Captured().empty());
}

TEST_F(AnalyticsTest, TheSocialNetworkIsFoundByCaseSensitiveWordsInTheAddress) {
  // Two spellings match for each network, all lower case or with a capital first letter; FaceBook
  // is neither, so it reads as none.
  struct Case {
    const char* url;
    const char* network;
  } cases[] = {
      {"https://twitter.com/borvak", "twitter"},
      {"https://www.Twitter.com/borvak", "twitter"},
      {"https://facebook.com/borvak", "facebook"},
      {"https://Facebook.com/borvak", "facebook"},
      {"https://instagram.com/borvak", "instagram"},
      {"https://www.Instagram.com/borvak", "instagram"},
      {"https://TWITTER.com/borvak", "none"},
      {"https://FaceBook.com/borvak", "none"},
      {"https://example.org/borvak", "none"},
      {"", "none"},
      // Twitter is tested first, then Facebook, then Instagram.
      {"https://facebook.com/sharer?u=twitter.com", "twitter"},
      {"https://instagram.com/?via=facebook", "facebook"},
  };
  for (const Case& c : cases) {
    Analytics::ClearCaptured();
    AnalyticsManager::ReportSocialMediaVisit(c.url);
    // A visit is recorded even when the address is empty or matches no network.
    ASSERT_EQ(Analytics::Captured().size(), 1u) << c.url;
    EXPECT_EQ(Analytics::Captured()[0].name, "social_share");
    // The address itself stays on the device.
    EXPECT_EQ(Analytics::Captured()[0].params, (json{{"share_type", "none"}, {"network", c.network}})) << c.url;
  }
}

}  // namespace
}  // namespace borvak::analytics_test
