#pragma once
// Registers the cutscene components (the opening, the prologue's ending, the intro, the system log, the
// credits, the glitch ending and the skip) with the registry.

namespace borvak {

void RegisterCutsceneComponents();

}  // namespace borvak
