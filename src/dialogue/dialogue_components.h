#pragma once
// Registers the dialogue runtime and the dialogue subsystem's components with the registry.

namespace borvak {

void RegisterDialogueComponents();

}  // namespace borvak
