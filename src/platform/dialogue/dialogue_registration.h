#pragma once
// Registers the dialogue-script runtime's component with the registry.

namespace borvak {

void RegisterDialogueRuntime();

}  // namespace borvak
