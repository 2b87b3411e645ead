#pragma once
// Trace lines shared by the generators and the obstacles; skipped cheaply while tracing is off.
#include <string_view>

namespace borvak {

struct DodgeCounts {
  int borvak = 0;
  int rock = 0;
  int splatter = 0;
};

void TraceSpawn(std::string_view kind, int lane);
// Counts the dodge for the run's summary and writes its trace line.
void TraceDodge(const char* event);
const DodgeCounts& ObstacleDodges();

}  // namespace borvak
