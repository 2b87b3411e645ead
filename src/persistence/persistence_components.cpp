/*
 * Registers the costume enum, the price record and the persistence components under text names, so
 * that they can be referred to by name. The strings are independent of the C++ identifiers and
 * have to be kept in step by hand.
 */
#include "persistence/persistence_components.h"

#include "persistence/definitions.h"
#include "persistence/legacy_score_writer.h"
#include "persistence/options_manager.h"
#include "persistence/stat_manager.h"
#include "persistence/vibration_option.h"
#include "platform/registry.h"

namespace borvak {

void RegisterPersistenceComponents() {
  Registry& r = Registry::Get();
  using C = Definitions::Costume;
  // A new costume needs a line here as well as in the enum, and a case in GetCostumeCost if it is
  // not to get the default price. COSTUME_COUNT is listed too, though it is a count.
  r.Enum<C>("Costume", {{"ACE", C::ACE},
                        {"MECH", C::MECH},
                        {"TOBRIN", C::TOBRIN},
                        {"SM_FLOAT", C::SM_FLOAT},
                        {"SM_HTRA", C::SM_HTRA},
                        {"SM_TRI", C::SM_TRI},
                        {"SM_DREAMS", C::SM_DREAMS},
                        {"ACE_SPACE", C::ACE_SPACE},
                        {"ACE_CASUAL", C::ACE_CASUAL},
                        {"ACE_GOO", C::ACE_GOO},
                        {"MECH_CAMO", C::MECH_CAMO},
                        {"MECH_GHOST", C::MECH_GHOST},
                        {"MECH_YEEHAW", C::MECH_YEEHAW},
                        {"COSTUME_COUNT", C::COSTUME_COUNT}});
  r.Record<ResourceCost>("ResourceCost").Field("scrap", &ResourceCost::scrap).Field("paint", &ResourceCost::paint);

  r.Component<StatManager>("StatManager")
      .Field("isInitialLoading", &StatManager::isInitialLoading)
      .Field("isBackupInstance", &StatManager::isBackupInstance);
  // The advance-sound switch is private, so it is reached through its op rather than as a field.
  // The vibration switch is not registered here; it comes from the stat manager's record.
  r.Component<OptionsManager>("OptionsManager")
      .Field("applyCharacter", &OptionsManager::applyCharacter)
      .Field("newCharacter", &OptionsManager::newCharacter)
      .Field("applyMusix", &OptionsManager::applyMusix)
      .Field("newMusix", &OptionsManager::newMusix)
      .Op("DefaultCharacter", &OptionsManager::DefaultCharacter)
      .Op("SetUseAdvanceSFX", &OptionsManager::SetUseAdvanceSFX);
  r.Component<VibrationOption>("VibrationOption")
      .Field("vibrationText", &VibrationOption::vibrationText)
      .Op("VibrationClick", &VibrationOption::VibrationClick)
      .Op("UpdateVibrationText", &VibrationOption::UpdateVibrationText);
  // Only the label and the case switch are registered; there is no op, as the text is built in
  // OnCreate.
  r.Component<LegacyScoreWriter>("LegacyScoreWriter")
      .Field("textBox", &LegacyScoreWriter::textBox)
      .Field("upperCase", &LegacyScoreWriter::upperCase);
}

}  // namespace borvak
