#pragma once

namespace borvak {
// Registers the level's components (controller, scoring, timer and wave display, popups), the player, the
// pools and the screen transition.
void RegisterLevelComponents();
}
