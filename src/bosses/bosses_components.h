#pragma once

namespace borvak {

// The goo boss, the story chasers and the scripted set pieces.
void RegisterBossesComponents();

}  // namespace borvak
