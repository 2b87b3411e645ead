/*
 * Builds and parses save files made of a plain header, with salt and version, followed by the
 * encrypted record. Building derives the key from password and salt, encrypts the record and puts
 * the header in front. Parsing has to decode the header first, because the key depends on the salt
 * stored there. The record's contents are not interpreted in either direction.
 */
#include "platform/save/save_file.h"

#include <algorithm>

namespace borvak {

std::array<uint8_t, SAVE_HEADER_LENGTH> EncodeSaveFileHeader(const SaveFileHeader& header) {
  std::array<uint8_t, SAVE_HEADER_LENGTH> bytes{};
  std::copy(header.salt.begin(), header.salt.end(), bytes.begin());
  // Unsigned, so the shifts work on the plain bit pattern of a negative version too. The lowest
  // byte goes first, and DecodeSaveFileHeader puts the bytes together in the same order.
  auto version = static_cast<uint32_t>(header.version);
  for (std::size_t i = 0; i < SAVE_VERSION_ID_LENGTH; ++i)
    bytes[SAVE_SALT_LENGTH + i] = static_cast<uint8_t>(version >> (8 * i));
  return bytes;
}

SaveFileHeaderResult DecodeSaveFileHeader(std::span<const uint8_t> fileBytes) {
  SaveFileHeaderResult result;
  // Only a file that is too short is refused; one that ends right after the header still decodes.
  if (fileBytes.size() < SAVE_HEADER_LENGTH) {
    result.error = "save file is " + std::to_string(fileBytes.size()) + " bytes, shorter than its " +
                   std::to_string(SAVE_HEADER_LENGTH) + "-byte header";
    return result;
  }
  std::copy_n(fileBytes.begin(), SAVE_SALT_LENGTH, result.header.salt.begin());
  uint32_t version = 0;
  for (std::size_t i = 0; i < SAVE_VERSION_ID_LENGTH; ++i)
    version |= uint32_t{fileBytes[SAVE_SALT_LENGTH + i]} << (8 * i);
  result.header.version = static_cast<int32_t>(version);
  result.ok = true;
  return result;
}

CipherKeyResult DeriveSaveKey(std::string_view password, const SaveSalt& salt) {
  return DeriveCipherKey(password, salt, SAVE_KDF_ITERATIONS);
}

SaveSaltResult GenerateSaveSalt() {
  SaveSaltResult result;
  CryptoResult r = SecureRandomBytes(result.salt);
  result.ok = r.ok;
  result.error = r.error;
  return result;
}

// The same salt goes into the key and into the header; a file holding another salt could not be
// decrypted.
SaveFileBuildResult BuildSaveFile(std::string_view password, int32_t version, std::span<const uint8_t> record,
                                  const SaveSalt& salt) {
  SaveFileBuildResult result;
  CipherKeyResult key = DeriveSaveKey(password, salt);
  if (!key.ok) {
    result.error = key.error;
    return result;
  }
  CryptoBytesResult cipher = EncryptCfb128(key.key, record);
  if (!cipher.ok) {
    result.error = cipher.error;
    return result;
  }
  auto header = EncodeSaveFileHeader({salt, version});
  result.bytes.reserve(header.size() + cipher.bytes.size());
  result.bytes.insert(result.bytes.end(), header.begin(), header.end());
  result.bytes.insert(result.bytes.end(), cipher.bytes.begin(), cipher.bytes.end());
  result.ok = true;
  return result;
}

SaveFileParseResult ParseSaveFile(std::string_view password, std::span<const uint8_t> fileBytes) {
  SaveFileParseResult result;
  SaveFileHeaderResult header = DecodeSaveFileHeader(fileBytes);
  if (!header.ok) {
    result.error = header.error;
    return result;
  }
  // Set before the later checks, so the version is available to the caller even when the body
  // turns out to be unusable.
  result.headerOk = true;
  result.version = header.header.version;
  std::span<const uint8_t> body = fileBytes.subspan(SAVE_HEADER_LENGTH);
  // Comes before the key derivation, so a body of the wrong length does not cost the iterations.
  if (body.size() % CIPHER_BLOCK_BYTES != 0) {
    result.error = "encrypted body is " + std::to_string(body.size()) + " bytes long, not a multiple of 16";
    return result;
  }
  CipherKeyResult key = DeriveSaveKey(password, header.header.salt);
  if (!key.ok) {
    result.error = key.error;
    return result;
  }
  CryptoBytesResult plain = DecryptCfb128(key.key, body);
  if (!plain.ok) {
    result.error = plain.error;
    return result;
  }
  // Any zero padding from encryption is still at the end, so the body can be longer than the
  // record that was saved.
  result.body = std::move(plain.bytes);
  result.ok = true;
  return result;
}

}  // namespace borvak
