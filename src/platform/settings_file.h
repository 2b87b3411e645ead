#pragma once
// The settings of this machine that are not part of the save record: one JSON object in "settings.json" in
// the data folder (docs/settings.md). Each top-level key belongs to the code that uses it ("reducedMotion",
// the window's "window": {"width", "height", "x", "y"}). Written the way the save is: a
// temporary file, synced, then renamed over the old one, so a crash leaves the old or the new file whole.
// Keys this build does not know are kept as they were read. Main thread only.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace borvak {

class SettingsFile {
 public:
  static constexpr const char* FILE_NAME = "settings.json";
  static constexpr const char* BROKEN_SUFFIX = ".broken";
  // Far above any settings file; a wrong path (a device, a huge file) is not read whole.
  static constexpr std::size_t MAX_BYTES = 64 * 1024;

  static std::string Path();  // in the data folder in force

  // Reads the file. A missing file leaves no settings and is no error. A file that cannot be read or is not
  // a JSON object is an error naming it and what is wrong; none of its settings are used, and the first write
  // moves it aside to "settings.json.broken" so nothing in it is lost.
  static bool Load(std::string& error);
  // Null when the key is absent.
  static const nlohmann::json* Find(std::string_view key);
  // The value at key when it is a bool; fallback when it is absent, and also when it is of another kind,
  // which then sets error to a line naming the file and the key.
  static bool GetBool(std::string_view key, bool fallback, std::string* error = nullptr);
  // Sets one key and writes the whole file at once. False with a reason when the write fails; the value
  // stays set for this run either way.
  static bool Set(const std::string& key, nlohmann::json value, std::string& error);
  // Forgets what was read (tests, or a change of data folder).
  static void Reset();
};

}  // namespace borvak
