/*
 * Passes the component's first frame on as the first interaction.
 */
#include "analytics/report_first_interaction.h"

#include "analytics/analytics_manager.h"

namespace borvak {

void ReportFirstInteraction::OnFirstFrame() { AnalyticsManager::ReportFirstInteraction(); }

}  // namespace borvak
