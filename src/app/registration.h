#pragma once

namespace borvak {
// Registers every component, record, enum and asset kind of the engine and the game. Safe to call twice.
void RegisterEverything();
}
