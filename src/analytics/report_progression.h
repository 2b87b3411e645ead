#pragma once
// Reports a configured progression event on its first frame, for scenes whose step has no level controller.
#include "analytics/analytics_manager.h"
#include "platform/component.h"

namespace borvak {

class ReportProgression : public Component {
 public:
  AnalyticsManager::ProgressionType progressionType = AnalyticsManager::ProgressionType::GAME_START;

  void OnFirstFrame() override;
};

}  // namespace borvak
