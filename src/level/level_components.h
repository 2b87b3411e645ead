#pragma once

namespace borvak {

// The level controller, scoring, the timer and wave display, the popups.
void RegisterLevelComponents();

}  // namespace borvak
