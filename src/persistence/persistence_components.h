#pragma once

namespace borvak {
// Registers the components, records and enums of persistence and progression.
void RegisterPersistenceComponents();
}
