#pragma once

namespace borvak {

// The pools, the generators and their difficulty curves, the incoming-lane warnings.
void RegisterGenerationComponents();

}  // namespace borvak
