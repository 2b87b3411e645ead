// The game's read path of a save file: header, decryption, deserialisation as exactly the SaveData schema,
// volume repair, version and validity checks (SaveDataCodec::ReadFile, what the load and --dump-save use).
// The first input byte picks what the rest is:
//   0: a whole file as found on disk;
//   1: a plaintext stream, encrypted here and read back as a file;
//   2: edits (offset, byte pairs) applied to a valid record's stream before it is encrypted and read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

// Only these three depend on nothing but platform/save, so the target builds without the game library.
#include "persistence/save_data.cpp"
#include "persistence/save_data_codec.cpp"
#include "persistence/save_data_config.cpp"

namespace {

constexpr std::string_view PASSWORD = "fuzz-pass11";
constexpr borvak::SaveSalt SALT = {1, 1, 2, 3, 5, 8, 13, 21};

void Check(std::span<const uint8_t> file) {
  const borvak::SaveFileReadResult r = borvak::SaveDataCodec::ReadFile(PASSWORD, file);
  const bool valid = r.result == borvak::SaveLoadResult::VALID;
  if (valid != r.error.empty()) std::abort();  // a reason exactly when refused
  if (!valid) return;
  if (!(r.sd.musixVolume >= 0 && r.sd.musixVolume <= 1 && r.sd.sfxVolume >= 0 && r.sd.sfxVolume <= 1)) std::abort();
  if (!borvak::SaveDataCodec::CheckRecord(r.sd, r.header.version).empty()) std::abort();
  // What was accepted writes back and reads back the same.
  const auto again = borvak::BuildSaveFile(PASSWORD, r.header.version, borvak::SaveDataCodec::Encode(r.sd), SALT);
  const borvak::SaveFileReadResult back = borvak::SaveDataCodec::ReadFile(PASSWORD, again.bytes);
  if (back.result != borvak::SaveLoadResult::VALID || !(back.sd == r.sd)) std::abort();
}

void CheckPlain(std::span<const uint8_t> plain) {
  const borvak::SaveFileBuildResult file = borvak::BuildSaveFile(PASSWORD, 1, plain, SALT);
  if (!file.ok) std::abort();
  Check(file.bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::span<const uint8_t> rest(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: Check(rest); break;
    case 1: CheckPlain(rest); break;
    case 2: {
      static const std::vector<uint8_t> valid = [] {
        borvak::SaveData sd;
        sd.scrapCollected = 1234;
        sd.highScores = {5, 0, 7, 0, 9, 1};
        sd.versionID = 1;
        sd.validityCode = borvak::SaveDataConfig::ComputeValidationCode(sd);
        return borvak::SaveDataCodec::Encode(sd);
      }();
      std::vector<uint8_t> stream = valid;
      for (std::size_t i = 0; i + 2 < rest.size(); i += 3) {
        const std::size_t at = (std::size_t{rest[i]} << 8 | rest[i + 1]) % (stream.size() + 1);
        if (at == stream.size())
          stream.pop_back();
        else
          stream[at] = rest[i + 2];
        if (stream.empty()) break;
      }
      CheckPlain(stream);
      break;
    }
  }
  return 0;
}
