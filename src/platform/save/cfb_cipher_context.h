#pragma once
// Shared by CfbEncryptor and CfbDecryptor: one AES-128 CFB-128 backend context, opaque here.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/save/save_crypto.h"

namespace borvak {

class CfbCipherContext {
 public:
  CfbCipherContext();
  ~CfbCipherContext();
  CfbCipherContext(CfbCipherContext&&) noexcept;
  CfbCipherContext& operator=(CfbCipherContext&&) noexcept;

  CryptoResult Init(const CipherKey& key, bool encrypt);
  // Appends in.size() bytes to out; CFB needs no block alignment between calls.
  CryptoResult Update(std::span<const uint8_t> in, std::vector<uint8_t>& out);

 private:
  struct Native;
  std::unique_ptr<Native> _native;
};

}  // namespace borvak
