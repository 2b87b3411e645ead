#pragma once
// The "reduced motion" setting: no shake, no zoom, flashes at a quarter of their strength, and the glitch's
// screen noise replaced by a calm fade. A setting of this machine rather than of the save record, kept in the
// settings file ("reducedMotion"); --reduced-motion switches it on for one run without writing it.
#include <string>

namespace borvak {

class ReducedMotion {
 public:
  static constexpr const char* SETTING = "reducedMotion";
  static constexpr float FLASH_STRENGTH = 0.25f;

  static bool Enabled();
  // What flashes are multiplied by: FLASH_STRENGTH with the setting on, else 1.
  static float FlashScale() { return Enabled() ? FLASH_STRENGTH : 1.0f; }

  // From the settings file as read; false with a reason when the stored value is not a bool (then off).
  static bool LoadSetting(std::string& error);
  // For this run only.
  static void SetForRun(bool on);
  // The options button: in force at once and written to the settings file; false with a reason when the
  // write fails (the setting holds for this run all the same).
  static bool Set(bool on, std::string& error);
};

}  // namespace borvak
