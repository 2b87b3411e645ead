/*
 * Keeps the settings as one JSON object in memory, shared by all the methods. Load replaces it
 * from disk, Find and GetBool read it, and Set changes a key and writes everything out. A file
 * that Load could not use marks the state broken, which makes the next Set move it aside first.
 */
#include "platform/settings_file.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "platform/data_dir.h"
#include "platform/save/file_io.h"

namespace borvak {
namespace {

struct State {
  nlohmann::json values = nlohmann::json::object();
  bool broken = false;  // the file on disk could not be used: keep it aside before replacing it
};

State& S() {
  static State s;
  return s;
}

}  // namespace

std::string SettingsFile::Path() { return DataDir::Path() + "/" + FILE_NAME; }

bool SettingsFile::Load(std::string& error) {
  State& s = S();
  // Cleared first, so a failed Load leaves no values from an earlier one.
  s = State{};
  const std::string path = Path();
  if (!FileExists(path)) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    s.broken = true;
    error = path + ": not a regular file; the settings keep their defaults";
    return false;
  }
  FileReadResult read = ReadWholeFile(path, MAX_BYTES);
  if (!read.ok) {
    s.broken = true;
    error = read.error + "; the settings keep their defaults";
    return false;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  nlohmann::json root = nlohmann::json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    s.broken = true;
    error = path + (root.is_discarded() ? ": not valid JSON" : ": expected a JSON object of settings") +
            "; the settings keep their defaults";
    return false;
  }
  s.values = std::move(root);
  return true;
}

// The pointer reaches into the stored values: Load and Reset invalidate it, and a Set of the same
// key changes what it shows.
const nlohmann::json* SettingsFile::Find(std::string_view key) {
  const nlohmann::json& v = S().values;
  auto it = v.find(key);
  return it == v.end() ? nullptr : &*it;
}

bool SettingsFile::GetBool(std::string_view key, bool fallback, std::string* error) {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  if (error) *error = Path() + ": \"" + std::string(key) + "\" must be true or false, not " + v->dump() + "; it keeps its default";
  return fallback;
}

bool SettingsFile::Set(const std::string& key, nlohmann::json value, std::string& error) {
  State& s = S();
  s.values[key] = std::move(value);
  const std::string path = Path();
  if (s.broken) {
    std::error_code ec;
    std::filesystem::rename(path, path + BROKEN_SUFFIX, ec);
    std::error_code stillThere;
    // A failed rename matters only while the old file is still there to be overwritten. `broken`
    // then stays set, so the next Set tries the move again.
    if (ec && std::filesystem::exists(path, stillThere)) {
      error = path + ": cannot move the unreadable file aside (" + ec.message() + "); it is left as it is";
      return false;
    }
    s.broken = false;
  }
  const std::string text = s.values.dump(2) + "\n";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const FileResult written = WriteWholeFile(path, std::span<const std::uint8_t>(bytes, text.size()));
  if (!written.ok) error = written.error;
  return written.ok;
}

void SettingsFile::Reset() { S() = State{}; }

}  // namespace borvak
