#pragma once

namespace borvak {

// The small behaviours scenes combine, and the RandomAnimation sub-machine behaviour.
void RegisterWidgetsComponents();

}  // namespace borvak
