/*
 * Sends menuName as a screen visit on every enable.
 */
#include "analytics/report_menu.h"

#include "analytics/analytics_manager.h"

namespace borvak {

void ReportMenu::OnEnable() { AnalyticsManager::ReportScreenVisit(menuName); }

}  // namespace borvak
