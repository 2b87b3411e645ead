#pragma once
// The save record on the wire: its MS-NRBF schema, the record stream both ways, the checks a read
// record must pass, and the whole read path of a save file held in memory. The stream is outside input,
// so reading accepts exactly the record's schema and repairs nothing but the volumes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/save_data.h"
#include "platform/save/nrbf_record.h"
#include "platform/save/save_file.h"

namespace borvak {

// How a read of a save file ended; the names are those of the trace's `load` event.
enum class SaveLoadResult { VALID, INVALID, MISSING, REJECTED_VERSION };
const char* SaveLoadResultName(SaveLoadResult result);

struct SaveDataDecodeResult {
  bool ok = false;
  std::string error;
  SaveData sd;
};

struct SaveFileReadResult {
  SaveLoadResult result = SaveLoadResult::INVALID;
  std::string error;  // empty when valid
  bool headerOk = false;
  SaveFileHeader header;
  bool decoded = false;  // the body was a SaveData stream, whatever its checks said
  SaveData sd;
};

class SaveDataCodec {
 public:
  static const NrbfSchema& Schema();
  static NrbfRecord ToRecord(const SaveData& sd);
  static std::vector<uint8_t> Encode(const SaveData& sd);
  // Volumes that are not finite numbers read as 1.0; the others are clamped to 0..1.
  static SaveDataDecodeResult Decode(std::span<const uint8_t> stream);
  // Empty when the record may be used: an accepted record version equal to the header's, and a
  // matching validity code. Otherwise the reason.
  static std::string CheckRecord(const SaveData& sd, int32_t headerVersion);
  // For a record that passed its checks: what the game cannot use is brought into range. A negative story
  // position, counter or workshop index reads as 0, a play time that is negative or not a finite number
  // as 0. Resources and high scores are left as they are (spending may take a resource below 0).
  static void BringIntoRange(SaveData& sd);
  // Header, decryption, deserialisation and checks of a whole file's bytes.
  static SaveFileReadResult ReadFile(std::string_view password, std::span<const uint8_t> fileBytes);
};

}  // namespace borvak
