/*
 * Turns a save file into ordered JSON, or into an error when the file isn't a valid save. It reads
 * through SaveDataCodec::ReadFile, then pairs the schema's names with ToRecord's values by index.
 */
#include "persistence/save_dump.h"

#include <variant>

#include "persistence/save_data_codec.h"
#include "persistence/stat_manager.h"
#include "platform/file_reader.h"

namespace borvak {

namespace {
std::string Hex(std::span<const uint8_t> bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string s;
  for (uint8_t b : bytes) {
    // High half first, keeping leading zeros: byte 10 becomes "0a".
    s += DIGITS[b >> 4];
    s += DIGITS[b & 15];
  }
  return s;
}
}  // namespace

SaveDumpResult SaveDump::Dump(const std::string& path, std::string_view password) {
  SaveDumpResult out;
  FileReadResult file = ReadWholeFile(path, StatManager::MAXIMUM_FILE_BYTES);
  if (!file.ok) {
    out.error = file.error;
    return out;
  }
  // BringIntoRange isn't applied, so a negative counter is shown as stored; the volumes are
  // already clamped by Decode.
  SaveFileReadResult read = SaveDataCodec::ReadFile(password, file.bytes);
  if (read.result != SaveLoadResult::VALID) {
    // ReadFile sees only bytes, so the path is added to its error here.
    out.error = ShownPath(path) + ": " + read.error;
    return out;
  }
  nlohmann::ordered_json header = nlohmann::ordered_json::object();
  header["salt"] = Hex(read.header.salt);
  header["version"] = read.header.version;
  header["bytes"] = file.bytes.size();
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  const NrbfSchema& schema = SaveDataCodec::Schema();
  const NrbfRecord values = SaveDataCodec::ToRecord(read.sd);
  for (std::size_t i = 0; i < schema.members.size(); ++i)
    std::visit([&](const auto& v) { record[schema.members[i].name] = v; }, values.values[i]);
  out.json["file"] = path;
  out.json["header"] = std::move(header);
  out.json["record"] = std::move(record);
  out.ok = true;
  return out;
}

}  // namespace borvak
