/*
 * Answers price and high-score slot lookups from tables written into the code.
 */
#include "persistence/definitions.h"

#include <array>

namespace borvak {

ResourceCost Definitions::GetCostumeCost(Costume costume) {
  switch (costume) {
    case Costume::MECH:
    case Costume::ACE_CASUAL: return {9000, 20};
    case Costume::MECH_CAMO:
    case Costume::MECH_GHOST: return {12500, 32};
    case Costume::ACE_GOO: return {13500, 32};
    case Costume::SM_TRI: return {24000, 52};
    case Costume::SM_FLOAT: return {27000, 60};
    case Costume::SM_HTRA:
    case Costume::ACE_SPACE:
    case Costume::MECH_YEEHAW: return {29000, 64};
    case Costume::SM_DREAMS: return {40000, 72};
    // ACE and TOBRIN have no case of their own and get this price, as would a new costume added
    // without one.
    default: return {50000, 200};
  }
}

int Definitions::GetHighScoreIndexFromName(std::string_view name) {
  static constexpr std::array<std::array<std::string_view, 2>, 5> WORDS = {{
      {"jungle", "Jungle"}, {"river", "River"}, {"grass", "Grass"}, {"cliff", "Cliff"}, {"cave", "Cave"}}};
  // Slot order decides, not position in the name: "CaveRiver" gives 1, because "River" is tried
  // before "Cave".
  for (std::size_t i = 0; i < WORDS.size(); ++i)
    for (std::string_view w : WORDS[i])
      if (name.find(w) != std::string_view::npos) return static_cast<int>(i);
  return 5;
}

std::string Definitions::GetLevelNameFromHighScoreIndex(int highScoreIndex) {
  // These numbers must keep the order of WORDS above; slot 5, the catch-all, comes out as
  // "Unknown".
  switch (highScoreIndex) {
    case 0: return "Jungle";
    case 1: return "River";
    case 2: return "Grass";
    case 3: return "Cliff";
    case 4: return "Cave";
    default: return "Unknown";
  }
}

}  // namespace borvak
