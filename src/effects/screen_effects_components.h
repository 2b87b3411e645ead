#pragma once

namespace borvak {

// The effect service, its modules and sprite effects, the glitch, the scene helpers and test tools, and the
// reduced-motion option.
void RegisterScreenEffectComponents();

}  // namespace borvak
