#pragma once

namespace borvak {

// The timed and conditional scene pieces: timed scene ends, wave-count scene ends, timed appearances, and
// what shows or hides by mode, platform or story progress.
void RegisterScenePiecesComponents();

}  // namespace borvak
