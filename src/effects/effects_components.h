#pragma once

namespace borvak {

// Background tiles, the menu background and the screen-fitting helpers.
void RegisterEffectsComponents();

}  // namespace borvak
