/*
 * Keeps a menu label in step with the record's vibration flag. The label is redrawn on the first
 * frame, whenever a load completes while the component is enabled, and after a click.
 */
#include "persistence/vibration_option.h"

#include "persistence/options_manager.h"
#include "persistence/stat_manager.h"

namespace borvak {

void VibrationOption::OnEnable() { StatManager::loadingCompleted.Subscribe(this, &VibrationOption::UpdateVibrationText); }
void VibrationOption::OnDisable() {
  StatManager::loadingCompleted.Unsubscribe(this, &VibrationOption::UpdateVibrationText);
}
void VibrationOption::OnFirstFrame() { UpdateVibrationText(); }

void VibrationOption::UpdateVibrationText() {
  StatManager* stats = StatManager::instance();
  if (!stats) return;
  Show(stats->sd.vibrationEnabled);
}

void VibrationOption::Show(bool on) {
  if (vibrationText) vibrationText->SetText(std::string(BASE_VIBRATION_TEXT) + (on ? "ON" : "OFF"));
}

// Reads the flag before the call, so the value passed on and the one shown agree: true gives false
// and "OFF".
void VibrationOption::VibrationClick() {
  StatManager* stats = StatManager::instance();
  OptionsManager* options = OptionsManager::instance();
  if (!stats || !options) return;
  const bool was = stats->sd.vibrationEnabled;
  options->SetVibration(!was);
  Show(!was);
}

}  // namespace borvak
