/*
 * Decrypts a message fed in pieces between Begin and Finish, counting the bytes for a length check
 * at the end. Plaintext is handed out before that check has run.
 */
#include "platform/save/cfb_decryptor.h"

#include <string>

namespace borvak {

CryptoResult CfbDecryptor::Begin(const CipherKey& key) {
  _bytesIn = 0;
  _active = false;
  CryptoResult r = _cipher.Init(key, false);
  _active = r.ok;
  return r;
}

CryptoResult CfbDecryptor::Update(std::span<const uint8_t> cipher, std::vector<uint8_t>& out) {
  if (!_active) return {false, "decryptor used outside Begin/Finish"};
  CryptoResult r = _cipher.Update(cipher, out);
  if (r.ok) _bytesIn += cipher.size();
  return r;
}

CryptoResult CfbDecryptor::Finish() {
  if (!_active) return {false, "decryptor used outside Begin/Finish"};
  _active = false;
  // The total counts, not the pieces: 10 and 22 bytes pass, 10 and 20 do not.
  if (_bytesIn % CIPHER_BLOCK_BYTES != 0)
    return {false, "encrypted body is " + std::to_string(_bytesIn) + " bytes long, not a multiple of 16"};
  return {true, {}};
}

}  // namespace borvak
