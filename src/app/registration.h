#pragma once

namespace borvak {
// Registers every component, record, enum and asset kind of the engine and the game. Safe to call twice.
// A registration fault (a base class not registered first) is kept in Registry::Errors().
void RegisterEverything();
}
