#pragma once

namespace borvak {

// What comes down the lanes (animals, rocks, goo, pickups) and the creatures beside them.
void RegisterObstacleComponents();

}  // namespace borvak
