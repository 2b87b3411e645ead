#pragma once

namespace borvak {

// The ends of waves and levels and the pause.
void RegisterEndingsComponents();

}  // namespace borvak
