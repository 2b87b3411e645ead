#pragma once
// AES-128 in CFB mode with a 128-bit segment, fed piece by piece so a save can spread over frames.
// Every byte fed produces one ciphertext byte at once; Finish() adds the zero padding that brings the
// total to a multiple of 16.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/save/cfb_cipher_context.h"
#include "platform/save/save_crypto.h"

namespace borvak {

class CfbEncryptor {
 public:
  // Starts a new message; may be called again to reuse the object.
  CryptoResult Begin(const CipherKey& key);
  // Appends plain.size() ciphertext bytes to out.
  CryptoResult Update(std::span<const uint8_t> plain, std::vector<uint8_t>& out);
  // Appends the encrypted zero padding (0 to 15 bytes) and ends the message.
  CryptoResult Finish(std::vector<uint8_t>& out);

  uint64_t BytesIn() const { return _bytesIn; }

 private:
  CfbCipherContext _cipher;
  uint64_t _bytesIn = 0;
  bool _active = false;
};

}  // namespace borvak
