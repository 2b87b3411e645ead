#pragma once
// Maps the game's own events onto the analytics service's standard events. Static; holds no state.
// Progression is reported for story play only.
#include <string>
#include <string_view>

namespace borvak {

class AnalyticsManager {
 public:
  enum class ProgressionType { GAME_START = 0, GAME_OVER = 1, LEVEL_START = 2, LEVEL_COMPLETE = 3, LEVEL_FAIL = 4, LEVEL_QUIT = 5 };
  enum class TutorialType { START = 0, SWIPE = 1, TAP = 2, MULTITAP = 3, PICKUP = 4, COMPLETE = 5 };

  static inline std::string TUTORIAL_ID = "QK";

  static void ReportProgressionEvent(ProgressionType type);
  static void ReportTutorialEvent(TutorialType type);
  static void ReportFirstInteraction();
  static void ReportScreenVisit(std::string_view screenName);
  static void ReportSocialMediaVisit(std::string_view url);
};

}  // namespace borvak
