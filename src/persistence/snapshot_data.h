#pragma once
// What one level added to the statistics: the record now minus the record when the level began.
#include <cstdint>

namespace borvak {

struct SnapshotData {
  bool valid = false;
  int32_t scrapCollected = 0;
  int32_t paintCollected = 0;
  int32_t closeCalls = 0;
  int32_t totalDodges = 0;
  int32_t totalAdvances = 0;
  int32_t borvaksDodged = 0;
  int32_t rocksDodged = 0;
  int32_t splattersDodged = 0;
  float timePlayed = 0;
};

}  // namespace borvak
