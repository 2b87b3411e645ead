/*
 * Wraps OpenSSL's key derivation and random source, and runs the CFB encryptor and decryptor over
 * whole buffers. Errors are returned as text in the result. A cipher run goes through Begin,
 * Update and Finish, where each step runs only if the one before it succeeded, and a failed run
 * returns no bytes.
 */
#include "platform/save/save_crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "platform/save/cfb_decryptor.h"
#include "platform/save/cfb_encryptor.h"

namespace borvak {

CryptoBytesResult Pbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                 std::size_t length) {
  CryptoBytesResult result;
  if (iterations < 1) {
    result.error = "key derivation needs at least one iteration";
    return result;
  }
  // OpenSSL takes these sizes as int, so the limits keep the casts below from changing a value.
  if (password.size() > INT_MAX || salt.size() > INT_MAX || length == 0 || length > 4096) {
    result.error = "key derivation input or output size out of range";
    return result;
  }
  result.bytes.resize(length);
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                             result.bytes.data()) != 1) {
    // The buffer was sized before the call, so it is emptied to keep a failed result from carrying
    // bytes.
    result.bytes.clear();
    result.error = "key derivation failed";
    return result;
  }
  result.ok = true;
  return result;
}

CipherKeyResult DeriveCipherKey(std::string_view password, std::span<const uint8_t> salt, int iterations) {
  CipherKeyResult result;
  CryptoBytesResult derived = Pbkdf2HmacSha1(password, salt, iterations, CIPHER_KEY_BYTES + CIPHER_BLOCK_BYTES);
  if (!derived.ok) {
    result.error = derived.error;
    return result;
  }
  std::copy_n(derived.bytes.begin(), CIPHER_KEY_BYTES, result.key.key.begin());
  std::copy_n(derived.bytes.begin() + CIPHER_KEY_BYTES, CIPHER_BLOCK_BYTES, result.key.iv.begin());
  // Wipes the temporary copy before its memory is released. Unlike a plain memset, this call is
  // not optimised away.
  OPENSSL_cleanse(derived.bytes.data(), derived.bytes.size());
  result.ok = true;
  return result;
}

CryptoResult SecureRandomBytes(std::span<uint8_t> out) {
  if (out.size() > INT_MAX) return {false, "too many random bytes requested"};
  // An empty request succeeds without touching the random source.
  if (out.empty()) return {true, {}};
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
    return {false, "the secure random source failed"};
  return {true, {}};
}

CryptoBytesResult EncryptCfb128(const CipherKey& key, std::span<const uint8_t> plain) {
  CryptoBytesResult result;
  CfbEncryptor encryptor;
  // Room for the padded length, so 17 plaintext bytes reserve 32.
  result.bytes.reserve(Cfb128PaddedLength(plain.size()));
  CryptoResult r = encryptor.Begin(key);
  if (r.ok) r = encryptor.Update(plain, result.bytes);
  if (r.ok) r = encryptor.Finish(result.bytes);
  result.ok = r.ok;
  result.error = r.error;
  if (!r.ok) result.bytes.clear();
  return result;
}

CryptoBytesResult DecryptCfb128(const CipherKey& key, std::span<const uint8_t> cipher) {
  CryptoBytesResult result;
  // Tested before a decryptor is set up. An empty input passes, since 0 is a multiple of 16.
  if (cipher.size() % CIPHER_BLOCK_BYTES != 0) {
    result.error = "encrypted body is " + std::to_string(cipher.size()) + " bytes long, not a multiple of 16";
    return result;
  }
  CfbDecryptor decryptor;
  result.bytes.reserve(cipher.size());
  CryptoResult r = decryptor.Begin(key);
  if (r.ok) r = decryptor.Update(cipher, result.bytes);
  if (r.ok) r = decryptor.Finish();
  result.ok = r.ok;
  result.error = r.error;
  if (!r.ok) result.bytes.clear();
  return result;
}

}  // namespace borvak
