/*
 * Translates between a costume and the name kept under SETTING, with a bool telling callers
 * whether the result counts.
 */
#include "workshop/story_look.h"

#include <cstdio>

#include "platform/settings_file.h"
#include "workshop/costume_trace.h"

namespace borvak {

bool StoryLook::Chosen(Definitions::Costume& costume) {
  const nlohmann::json* value = SettingsFile::Find(SETTING);
  if (!value) return false;
  // The type is tested first because get<std::string> throws on a JSON value that is not a string.
  if (value->is_string() && CostumeTrace::FromName(value->get<std::string>(), costume)) return true;
  // Static, so later calls in the same run stay quiet.
  static bool reported = false;
  if (!reported) {
    reported = true;
    std::fprintf(stderr, "borvak: %s: \"%s\" is not the name of a costume; the story keeps its own look\n",
                 SettingsFile::Path().c_str(), SETTING);
  }
  return false;
}

bool StoryLook::Choose(Definitions::Costume costume, std::string& error) {
  return SettingsFile::Set(SETTING, CostumeTrace::Name(costume), error);
}

}  // namespace borvak
