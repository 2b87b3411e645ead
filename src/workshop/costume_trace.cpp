/*
 * Translates between costume values and the names registered for their enum, and puts those names
 * into the shop's trace events.
 */
#include "workshop/costume_trace.h"

#include <typeinfo>

#include "platform/registry.h"
#include "platform/trace.h"

namespace borvak {

namespace {
// Null while the enum is not registered; Name then falls back to the number and FromName returns
// false.
const EnumType* Costumes() { return Registry::Get().FindEnum(typeid(Definitions::Costume)); }
}  // namespace

std::string CostumeTrace::Name(Definitions::Costume costume) {
  if (const EnumType* e = Costumes())
    for (const auto& [name, value] : e->values)
      if (value == static_cast<int>(costume)) return name;
  return std::to_string(static_cast<int>(costume));
}

// The match is exact, case included, and on failure costume keeps its old value.
bool CostumeTrace::FromName(std::string_view name, Definitions::Costume& costume) {
  if (const EnumType* e = Costumes())
    for (const auto& [n, value] : e->values)
      if (n == name && value >= 0 && value < static_cast<int>(Definitions::Costume::COSTUME_COUNT)) {
        costume = static_cast<Definitions::Costume>(value);
        return true;
      }
  return false;
}

void CostumeTrace::Unlocked(Definitions::Costume costume, ResourceCost paid) {
  // Only reports: the caller passes in what was paid.
  Trace::Emit("costume_unlocked", {{"costume", Name(costume)}, {"scrap", paid.scrap}, {"paint", paid.paint}});
}

void CostumeTrace::Refused(Definitions::Costume costume, std::string_view reason) {
  Trace::Emit("purchase_refused", {{"costume", Name(costume)}, {"reason", reason}});
}

}  // namespace borvak
