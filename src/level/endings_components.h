#pragma once

namespace borvak {

// The level's endings and pause, the sound service and the small widgets.
void RegisterEndingsComponents();

}  // namespace borvak
