/*
 * Turns game events into calls on the Analytics service. Progression events first pass a
 * story-play check, then take the scene name and a position from the world and the scene flow;
 * tutorial, screen and social events go through without that check.
 */
#include "analytics/analytics_manager.h"

#include "core/flow_link.h"
#include "core/level_link.h"
#include "platform/analytics.h"
#include "platform/world.h"

namespace borvak {

void AnalyticsManager::ReportProgressionEvent(ProgressionType type) {
  const FlowLink* flow = FlowLink::Current();
  // Arcade play is not progression. A level controller knows its level's mode; elsewhere the scene flow does.
  if (const LevelLink* level = LevelLink::Current()) {
    // When a level controller exists it decides alone, and the flow's mode is not asked. With
    // neither a controller nor a flow, the event is still reported.
    if (level->IsArcadeLevel()) return;
  } else if (flow && !flow->IsStory()) {
    return;
  }
  const World& world = World::Get();
  const std::string& level = world.ActiveSceneName();
  // Without a flow there is no story position, so the active scene's index stands in.
  const int index = flow ? flow->StoryPosition() : world.ActiveSceneIndex();
  switch (type) {
    case ProgressionType::GAME_START: Analytics::GameStart(); break;
    case ProgressionType::GAME_OVER: Analytics::GameOver(); break;
    case ProgressionType::LEVEL_START: Analytics::LevelStart(level, index); break;
    case ProgressionType::LEVEL_COMPLETE: Analytics::LevelComplete(level, index); break;
    case ProgressionType::LEVEL_FAIL: Analytics::LevelFail(level, index); break;
    case ProgressionType::LEVEL_QUIT: Analytics::LevelQuit(level, index); break;
  }
}

void AnalyticsManager::ReportTutorialEvent(TutorialType type) {
  switch (type) {
    case TutorialType::START: Analytics::TutorialStart(TUTORIAL_ID); break;
    case TutorialType::SWIPE:
    case TutorialType::TAP:
    case TutorialType::MULTITAP:
    // The enum value doubles as the step number, from SWIPE as 1 to PICKUP as 4.
    case TutorialType::PICKUP: Analytics::TutorialStep(static_cast<int>(type), TUTORIAL_ID); break;
    case TutorialType::COMPLETE: Analytics::TutorialComplete(TUTORIAL_ID); break;
  }
}

void AnalyticsManager::ReportFirstInteraction() { Analytics::FirstInteraction(); }

void AnalyticsManager::ReportScreenVisit(std::string_view screenName) { Analytics::ScreenVisit(screenName); }

void AnalyticsManager::ReportSocialMediaVisit(std::string_view url) {
  using Network = Analytics::SocialNetwork;
  // The search is case-sensitive, hence two spellings for each network; the first match wins, and
  // an address matching none is reported as NONE.
  const auto has = [url](std::string_view word) { return url.find(word) != std::string_view::npos; };
  Network network = Network::NONE;
  if (has("twitter") || has("Twitter"))
    network = Network::TWITTER;
  else if (has("facebook") || has("Facebook"))
    network = Network::FACEBOOK;
  else if (has("instagram") || has("Instagram"))
    network = Network::INSTAGRAM;
  // The address stays on the device; only the network is reported.
  Analytics::SocialShare(Analytics::ShareType::NONE, network);
}

}  // namespace borvak
