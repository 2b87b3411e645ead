/*
 * Wraps one OpenSSL context that runs AES-128 in CFB mode, encrypting or decrypting as Init is
 * told. Init has to succeed before Update. Each Update carries on from the cipher state the last
 * one left, so the order of the pieces matters but their sizes do not.
 */
#include "platform/save/cfb_cipher_context.h"

#include <openssl/evp.h>

#include <algorithm>

namespace borvak {

struct CfbCipherContext::Native {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~Native() { EVP_CIPHER_CTX_free(ctx); }
};

// These members are defaulted here because unique_ptr can delete Native only where its definition
// is known.
CfbCipherContext::CfbCipherContext() = default;
CfbCipherContext::~CfbCipherContext() = default;
CfbCipherContext::CfbCipherContext(CfbCipherContext&&) noexcept = default;
CfbCipherContext& CfbCipherContext::operator=(CfbCipherContext&&) noexcept = default;

CryptoResult CfbCipherContext::Init(const CipherKey& key, bool encrypt) {
  // Null before the first Init and after a move; otherwise the context is reused.
  if (!_native) _native = std::make_unique<Native>();
  if (!_native->ctx) return {false, "cipher context could not be created"};
  if (EVP_CipherInit_ex(_native->ctx, EVP_aes_128_cfb128(), nullptr, key.key.data(), key.iv.data(),
                        encrypt ? 1 : 0) != 1)
    return {false, "cipher could not be initialised"};
  return {true, {}};
}

CryptoResult CfbCipherContext::Update(std::span<const uint8_t> in, std::vector<uint8_t>& out) {
  if (!_native || !_native->ctx) return {false, "cipher used before it was initialised"};
  std::size_t start = out.size();
  out.resize(start + in.size());
  std::size_t done = 0;
  // An input of 3 GiB, for example, goes through as three chunks of 1 GiB.
  while (done < in.size()) {
    // The backend counts in int.
    int chunk = static_cast<int>(std::min<std::size_t>(in.size() - done, std::size_t{1} << 30));
    int written = 0;
    if (EVP_CipherUpdate(_native->ctx, out.data() + start + done, &written, in.data() + done, chunk) != 1 ||
        written != chunk) {
      // Also drops the chunks that succeeded earlier in this call, so the caller gets out back at
      // its old length.
      out.resize(start);
      return {false, "cipher update failed"};
    }
    done += static_cast<std::size_t>(chunk);
  }
  return {true, {}};
}

}  // namespace borvak
