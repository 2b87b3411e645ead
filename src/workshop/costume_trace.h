#pragma once
// Costumes by name (their names in the scene files, "MECH") for the trace and the settings file, and the
// trace lines of the shop: a costume unlocked with what it cost, a purchase refused with why.
#include <string>
#include <string_view>

#include "persistence/definitions.h"

namespace borvak {

class CostumeTrace {
 public:
  static std::string Name(Definitions::Costume costume);  // the number for a value without a name
  // False for a name that is no costume (COSTUME_COUNT included).
  static bool FromName(std::string_view name, Definitions::Costume& costume);
  static void Unlocked(Definitions::Costume costume, ResourceCost paid);
  static void Refused(Definitions::Costume costume, std::string_view reason);
};

}  // namespace borvak
