#pragma once
// Key derivation, secure random bytes and one-shot AES-128 CFB-128 for the save file. The backend
// stays in the .cpp files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace borvak {

inline constexpr std::size_t CIPHER_KEY_BYTES = 16;
inline constexpr std::size_t CIPHER_BLOCK_BYTES = 16;

struct CipherKey {
  std::array<uint8_t, CIPHER_KEY_BYTES> key{};
  std::array<uint8_t, CIPHER_BLOCK_BYTES> iv{};
};

struct CryptoResult {
  bool ok = false;
  std::string error;
};

struct CryptoBytesResult {
  bool ok = false;
  std::string error;
  std::vector<uint8_t> bytes;
};

struct CipherKeyResult {
  bool ok = false;
  std::string error;
  CipherKey key;
};

// PBKDF2 with HMAC-SHA1 over the password's bytes as given (callers pass UTF-8).
CryptoBytesResult Pbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                 std::size_t length);

// One derivation of 32 bytes: the first 16 are the key, the next 16 the IV.
CipherKeyResult DeriveCipherKey(std::string_view password, std::span<const uint8_t> salt, int iterations);

CryptoResult SecureRandomBytes(std::span<uint8_t> out);

// Zero-pads the plaintext to a multiple of 16 (nothing is added when it already is one).
CryptoBytesResult EncryptCfb128(const CipherKey& key, std::span<const uint8_t> plain);

// The ciphertext must be a multiple of 16 long; padding is left in the output.
CryptoBytesResult DecryptCfb128(const CipherKey& key, std::span<const uint8_t> cipher);

// Ciphertext length for a plaintext of this length.
constexpr std::size_t Cfb128PaddedLength(std::size_t plainLength) {
  return (plainLength + CIPHER_BLOCK_BYTES - 1) / CIPHER_BLOCK_BYTES * CIPHER_BLOCK_BYTES;
}

}  // namespace borvak
