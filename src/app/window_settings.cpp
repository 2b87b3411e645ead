/*
 * Converts the window's place to and from its entry in the settings file. Load accepts the entry
 * only as a whole: one bad number discards all four and the default placement is returned.
 */
#include "app/window_settings.h"

#include <limits>

#include "platform/settings_file.h"

namespace borvak {

namespace {
// Leaves out unchanged on false. Limiting values to half the int range lets two of them be added
// without overflow: 1073741823 twice is 2147483646. A number written as 1.0 is not an integer to
// the JSON library and is refused.
bool WholeNumber(const nlohmann::json& v, const char* key, int& out) {
  if (!v.contains(key) || !v[key].is_number_integer()) return false;
  const auto n = v[key].get<long long>();
  if (n < std::numeric_limits<int>::min() / 2 || n > std::numeric_limits<int>::max() / 2) return false;
  out = static_cast<int>(n);
  return true;
}
}  // namespace

WindowPlacement WindowSettings::Load(std::string& error) {
  const nlohmann::json* v = SettingsFile::Find(SETTING);
  // A missing entry is normal and sets no error.
  if (!v) return {};
  WindowPlacement p;
  const bool ok = v->is_object() && WholeNumber(*v, "x", p.x) && WholeNumber(*v, "y", p.y) &&
                  WholeNumber(*v, "width", p.width) && WholeNumber(*v, "height", p.height) && p.width > 0 &&
                  p.height > 0;
  if (ok) return p;
  error = SettingsFile::Path() + ": \"window\" must be {\"width\", \"height\", \"x\", \"y\"} in whole numbers (a width "
          "and height above 0), not " + v->dump() + "; the window opens in its default place";
  return {};
}

bool WindowSettings::Store(const WindowPlacement& p, std::string& error) {
  // A placement without a size is not written, and this counts as success, so the stored entry
  // stays as it was.
  if (p.width <= 0 || p.height <= 0) return true;
  return SettingsFile::Set(SETTING, {{"width", p.width}, {"height", p.height}, {"x", p.x}, {"y", p.y}}, error);
}

}  // namespace borvak
