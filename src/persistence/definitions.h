#pragma once
// The game's fixed tables: the costumes and their prices, and which high-score slot a scene uses.
#include <cstdint>
#include <string>
#include <string_view>

namespace borvak {

struct ResourceCost {
  int32_t scrap = 0;
  int32_t paint = 0;
};

class Definitions {
 public:
  enum class Costume : int32_t {
    ACE = 0,
    MECH = 1,
    TOBRIN = 2,
    SM_FLOAT = 3,
    SM_HTRA = 4,
    SM_TRI = 5,
    SM_DREAMS = 6,
    ACE_SPACE = 7,
    ACE_CASUAL = 8,
    ACE_GOO = 9,
    MECH_CAMO = 10,
    MECH_GHOST = 11,
    MECH_YEEHAW = 12,
    COSTUME_COUNT = 13,  // the number of costumes, not a costume
  };

  static ResourceCost GetCostumeCost(Costume costume);
  static bool IsCostumeDefault(Costume costume) { return costume == Costume::ACE; }
  // Case-sensitive substring tests, first match wins; every name gets a slot (5 for anything else).
  static int GetHighScoreIndexFromName(std::string_view name);
  static std::string GetLevelNameFromHighScoreIndex(int highScoreIndex);
};

}  // namespace borvak
