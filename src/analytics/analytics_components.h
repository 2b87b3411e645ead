#pragma once

namespace borvak {
// Registers the reporting components, the social service and their enums.
void RegisterAnalyticsComponents();
}
