#pragma once

namespace borvak {

// The player controller and its state label.
void RegisterPlayerComponents();

}  // namespace borvak
