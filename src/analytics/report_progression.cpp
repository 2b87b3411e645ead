/*
 * Hands the configured event to AnalyticsManager, which drops arcade play.
 */
#include "analytics/report_progression.h"

namespace borvak {

void ReportProgression::OnFirstFrame() { AnalyticsManager::ReportProgressionEvent(progressionType); }

}  // namespace borvak
