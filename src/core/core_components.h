#pragma once

namespace borvak {
// Registers the components, records and enums of the shared scene services.
void RegisterCoreComponents();
}
