/*
 * Keeps the setting in one process-wide flag that the loader and both setters write and every
 * query reads.
 */
#include "effects/reduced_motion.h"

#include "platform/settings_file.h"

namespace borvak {
namespace {
// A function-local static is initialised on first use, so callers during start-up find it ready.
bool& On() {
  static bool on = false;
  return on;
}
}  // namespace

bool ReducedMotion::Enabled() { return On(); }

bool ReducedMotion::LoadSetting(std::string& error) {
  std::string why;
  On() = SettingsFile::GetBool(SETTING, false, &why);
  if (why.empty()) return true;
  error = why;
  return false;
}

void ReducedMotion::SetForRun(bool on) { On() = on; }

bool ReducedMotion::Set(bool on, std::string& error) {
  // The flag changes before the write, so a failed write leaves it in force.
  On() = on;
  return SettingsFile::Set(SETTING, on, error);
}

}  // namespace borvak
