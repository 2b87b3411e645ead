#pragma once

namespace borvak {
// Registers the Animator and AudioSource components with their serialised fields and named operations.
void RegisterAnimationAndAudio();
}  // namespace borvak
