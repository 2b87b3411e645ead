#pragma once
// The reverse of CfbEncryptor, fed piece by piece. Nothing is removed from the plaintext; Finish()
// reports a body whose total length is not a multiple of 16.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/save/cfb_cipher_context.h"
#include "platform/save/save_crypto.h"

namespace borvak {

class CfbDecryptor {
 public:
  CryptoResult Begin(const CipherKey& key);
  // Appends cipher.size() plaintext bytes to out.
  CryptoResult Update(std::span<const uint8_t> cipher, std::vector<uint8_t>& out);
  CryptoResult Finish();

  uint64_t BytesIn() const { return _bytesIn; }

 private:
  CfbCipherContext _cipher;
  uint64_t _bytesIn = 0;
  bool _active = false;
};

}  // namespace borvak
