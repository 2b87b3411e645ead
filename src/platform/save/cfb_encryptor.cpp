/*
 * Encrypts a message fed in pieces between Begin and Finish, and keeps a byte count from which
 * Finish works out the padding.
 */
#include "platform/save/cfb_encryptor.h"

#include <array>

namespace borvak {

CryptoResult CfbEncryptor::Begin(const CipherKey& key) {
  _bytesIn = 0;
  _active = false;
  CryptoResult r = _cipher.Init(key, true);
  _active = r.ok;
  return r;
}

CryptoResult CfbEncryptor::Update(std::span<const uint8_t> plain, std::vector<uint8_t>& out) {
  if (!_active) return {false, "encryptor used outside Begin/Finish"};
  CryptoResult r = _cipher.Update(plain, out);
  // A failed call appends nothing to out, so it is not counted either.
  if (r.ok) _bytesIn += plain.size();
  return r;
}

CryptoResult CfbEncryptor::Finish(std::vector<uint8_t>& out) {
  if (!_active) return {false, "encryptor used outside Begin/Finish"};
  _active = false;
  // Encrypting the zero bytes as ordinary input gives exactly the block-wise padded result.
  static constexpr std::array<uint8_t, CIPHER_BLOCK_BYTES> ZEROS{};
  // A count of 20 is padded to 32 with 12 zeros; a count of 32 gets none. The padding is not added
  // to _bytesIn, which keeps the plaintext length.
  std::size_t pad = Cfb128PaddedLength(_bytesIn) - _bytesIn;
  return _cipher.Update(std::span(ZEROS.data(), pad), out);
}

}  // namespace borvak
