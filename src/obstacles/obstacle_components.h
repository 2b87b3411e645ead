#pragma once

namespace borvak {

// Registers the obstacles, pickups, generators and generation algorithm with the engine's registry.
void RegisterObstacleComponents();

}  // namespace borvak
