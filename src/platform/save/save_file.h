#pragma once
// Byte layout of a save file: 8-byte salt, 4-byte little-endian version id, then the serialised
// record encrypted with AES-128 CFB-128 under a key and IV derived from the password and salt.
// The password always comes from the caller.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/save/save_crypto.h"

namespace borvak {

inline constexpr std::size_t SAVE_SALT_LENGTH = 8;
inline constexpr std::size_t SAVE_VERSION_ID_LENGTH = 4;
inline constexpr std::size_t SAVE_HEADER_LENGTH = SAVE_SALT_LENGTH + SAVE_VERSION_ID_LENGTH;
inline constexpr int SAVE_KDF_ITERATIONS = 100;
// Piece sizes the game's per-frame save and load use.
inline constexpr std::size_t SAVE_WRITE_CHUNK_BYTES = 256;
inline constexpr std::size_t SAVE_READ_CHUNK_BYTES = 64;

using SaveSalt = std::array<uint8_t, SAVE_SALT_LENGTH>;

struct SaveFileHeader {
  SaveSalt salt{};
  int32_t version = 0;
};

struct SaveFileHeaderResult {
  bool ok = false;
  std::string error;
  SaveFileHeader header;
};

struct SaveFileBuildResult {
  bool ok = false;
  std::string error;
  std::vector<uint8_t> bytes;
};

struct SaveFileParseResult {
  bool ok = false;           // header read and body decrypted
  std::string error;
  bool headerOk = false;     // version is meaningful even when the body failed
  int32_t version = 0;
  std::vector<uint8_t> body; // decrypted record stream, zero padding kept
};

std::array<uint8_t, SAVE_HEADER_LENGTH> EncodeSaveFileHeader(const SaveFileHeader& header);
SaveFileHeaderResult DecodeSaveFileHeader(std::span<const uint8_t> fileBytes);

CipherKeyResult DeriveSaveKey(std::string_view password, const SaveSalt& salt);

// A new salt from the secure random source.
struct SaveSaltResult {
  bool ok = false;
  std::string error;
  SaveSalt salt{};
};
SaveSaltResult GenerateSaveSalt();

SaveFileBuildResult BuildSaveFile(std::string_view password, int32_t version, std::span<const uint8_t> record,
                                  const SaveSalt& salt);

// The version is returned as read; accepting it is the caller's decision.
SaveFileParseResult ParseSaveFile(std::string_view password, std::span<const uint8_t> fileBytes);

}  // namespace borvak
