#pragma once
// What one level added to the statistics: the record now minus the record when the level began
// (SaveData's operator-), valid once the level has taken its starting snapshot.
#include "persistence/save_data.h"

namespace borvak {

struct SnapshotData {
  bool valid = false;
  SaveData added;
};

}  // namespace borvak
