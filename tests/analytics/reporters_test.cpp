/*
 * Loads small scenes inside the test process and pins down which moments make a component report
 * an analytics event. Each reporting test loads a scene, changes an entity or steps frames, then
 * reads the captured events in order. The last test instead follows a component that outlives its
 * scene and must remain the only one of its kind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/report_menu.h"
#include "analytics/social_manager.h"
#include "analytics_fixture.h"
#include "platform/entity.h"

namespace borvak::analytics_test {
namespace {

using ::testing::ElementsAre;
using nlohmann::json;

TEST_F(AnalyticsTest, AMenuReportsItsScreenEveryTimeItIsShown) {
  LoadScene("Menu", json::array({{{"name", "Options"},
                                  {"active", false},
                                  {"components", json::array({{{"type", "ReportMenu"}, {"menuName", "Options"}}})}}}));
  EXPECT_TRUE(Analytics::Captured().empty());  // hidden at load
  Entity* options = Entity::Find("Options");
  options->SetActive(true);
  auto* menu = options->GetComponent<ReportMenu>();
  // Switching the component off and on counts as showing it, though its entity stays active:
  // SetActive gave the first visit, this gives the second.
  menu->SetEnabled(false);
  menu->SetEnabled(true);
  ASSERT_THAT(Names(), ElementsAre("screen_visit", "screen_visit"));
  EXPECT_EQ(Analytics::Captured()[1].params, (json{{"screen", "Options"}}));
  options->SetActive(false);
  options->SetActive(true);
  EXPECT_EQ(Analytics::Captured().size(), 3u);
}

TEST_F(AnalyticsTest, TheFirstInteractionIsReportedOnTheFirstFrameOnly) {
  LoadScene("Menu", json::array({{{"name", "Start"}, {"components", json::array({{{"type", "ReportFirstInteraction"}}})}}}));
  // Loading alone reports nothing; the event waits for a frame.
  EXPECT_TRUE(Analytics::Captured().empty());
  Frames(3);
  EXPECT_THAT(Names(), ElementsAre("first_interaction"));
}

TEST_F(AnalyticsTest, TheFirstSocialManagerSurvivesLoadsAndALaterOneRemovesItself) {
  const json social = json::array({{{"name", "Social"}, {"tag", "Social"}, {"components", json::array({{{"type", "SocialManager"}}})}}});
  LoadScene("Boot", social);
  SocialManager* first = SocialManager::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->authenticationFinishScene, "Menu");
  EXPECT_TRUE(first->PostScoreToLeaderboard("g_jungle", true, 12345, false));

  LoadScene("Menu", social);  // the menu carries its own copy
  // The duplicate is counted only after stepping, so it need not vanish during the load itself.
  Frames();
  EXPECT_EQ(SocialManager::instance(), first);
  std::vector<Entity*> left;
  Entity::FindAllWithTag("Social", left);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->GetComponent<SocialManager>(), first);
}

}  // namespace
}  // namespace borvak::analytics_test
