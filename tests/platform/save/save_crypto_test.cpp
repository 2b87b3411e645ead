/*
 * Checks the save cipher layer: key derivation, CFB-128 encryption and decryption, and random
 * bytes. Published vectors fix the output of the derivation and of the one-shot cipher calls, and
 * the one-shot result then serves as the reference for the piecewise classes. Those run Begin,
 * then Update for each piece, then Finish, appending to a buffer the caller passes in. Ciphertext
 * is filled up to whole 16-byte blocks and decryption returns the fill as well, so several tests
 * expect more bytes than went in.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/save/cfb_decryptor.h"
#include "platform/save/cfb_encryptor.h"
#include "platform/save/save_crypto.h"

namespace borvak {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromHex(std::string_view hex) {
  Bytes out;
  auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  // Two digits make one byte: "2b" gives 2 * 16 + 11 = 43. Only lower-case letters are understood,
  // and an odd last digit is dropped.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
  return out;
}

Bytes FromText(std::string_view s) { return Bytes(s.begin(), s.end()); }

Bytes Pattern(std::size_t n) {
  Bytes b(n);
  // Wraps at 256, giving 7, 38, 69 and so on. Neighbouring bytes and neighbouring blocks differ,
  // so a piece that is repeated, skipped or shifted shows up in the comparison.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 31 + 7);
  return b;
}

// SP 800-38A, F.3.13 and F.3.14.
CipherKey Sp80038aKey() {
  CipherKey k;
  Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
  Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  std::copy(key.begin(), key.end(), k.key.begin());
  std::copy(iv.begin(), iv.end(), k.iv.begin());
  return k;
}
const Bytes SP_PLAIN = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes SP_CIPHER = FromHex(
    "3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b"
    "26751f67a3cbb140b1808cf187a4f4dfc04b05357c5d1c0eeac4c66f9ff7f2e6");

TEST(SaveCrypto, Pbkdf2MatchesRfc6070) {
  struct Vector {
    std::string password, salt;
    int iterations;
    const char* hex;
  };
  // The expected text also sets how many bytes are asked for. 50 digits ask for 25 bytes, more
  // than one 20-byte SHA-1 result, so a second block has to be derived and cut. The last entry
  // gives its lengths, 9 and 5, because a plain literal would end at the embedded zero byte.
  const std::vector<Vector> vectors = {
      {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const Vector& v : vectors) {
    SCOPED_TRACE(v.password + " / " + std::to_string(v.iterations));
    Bytes expected = FromHex(v.hex);
    CryptoBytesResult r = Pbkdf2HmacSha1(v.password, FromText(v.salt), v.iterations, expected.size());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.bytes, expected);
  }
}

TEST(SaveCrypto, DerivedKeyAndIvAreTheTwoHalvesOfOneDerivation) {
  Bytes salt = FromHex("0102030405060708");
  // Asks for 32 bytes at once: the first 16 must be the key and the last 16 the IV. Two separate
  // 16-byte derivations would give the same bytes twice.
  CryptoBytesResult stream = Pbkdf2HmacSha1("eleven-char", salt, 100, 32);
  CipherKeyResult k = DeriveCipherKey("eleven-char", salt, 100);
  ASSERT_TRUE(stream.ok && k.ok);
  EXPECT_EQ(Bytes(k.key.key.begin(), k.key.key.end()), Bytes(stream.bytes.begin(), stream.bytes.begin() + 16));
  EXPECT_EQ(Bytes(k.key.iv.begin(), k.key.iv.end()), Bytes(stream.bytes.begin() + 16, stream.bytes.end()));

  // Zero iterations must be reported as an error, not give a key.
  EXPECT_FALSE(DeriveCipherKey("x", salt, 0).ok);
}

TEST(SaveCrypto, Cfb128MatchesSp80038a) {
  CryptoBytesResult enc = EncryptCfb128(Sp80038aKey(), SP_PLAIN);
  ASSERT_TRUE(enc.ok) << enc.error;
  EXPECT_EQ(enc.bytes, SP_CIPHER);
  CryptoBytesResult dec = DecryptCfb128(Sp80038aKey(), SP_CIPHER);
  ASSERT_TRUE(dec.ok) << dec.error;
  EXPECT_EQ(dec.bytes, SP_PLAIN);
}

// The game feeds the encryptor 256 bytes a frame and the decryptor 64; the pieces must not change
// the bytes, and odd piece sizes must not either.
TEST(SaveCrypto, PiecewiseStreamsEqualTheOneShotResult) {
  const Bytes plain = Pattern(1000);
  CryptoBytesResult whole = EncryptCfb128(Sp80038aKey(), plain);
  ASSERT_TRUE(whole.ok);
  // 256 is a whole number of blocks, while 1, 7 and 17 make pieces end inside a block, so the
  // position within it must carry over from one Update to the next.
  for (std::size_t piece : {std::size_t{256}, std::size_t{1}, std::size_t{7}, std::size_t{17}}) {
    SCOPED_TRACE(piece);
    CfbEncryptor enc;
    Bytes cipher;
    ASSERT_TRUE(enc.Begin(Sp80038aKey()).ok);
    for (std::size_t at = 0; at < plain.size(); at += piece) {
      std::size_t before = cipher.size();
      std::size_t n = std::min(piece, plain.size() - at);
      ASSERT_TRUE(enc.Update(std::span(plain).subspan(at, n), cipher).ok);
      EXPECT_EQ(cipher.size(), before + n);  // nothing held back between pieces
    }
    // 1000 bytes leave a last block with 8 bytes in it. Finish adds the remaining 8, and without
    // them the result would be shorter than the one-shot ciphertext.
    ASSERT_TRUE(enc.Finish(cipher).ok);
    EXPECT_EQ(cipher, whole.bytes);

    CfbDecryptor dec;
    Bytes back;
    ASSERT_TRUE(dec.Begin(Sp80038aKey()).ok);
    for (std::size_t at = 0; at < cipher.size(); at += piece)
      ASSERT_TRUE(dec.Update(std::span(cipher).subspan(at, std::min(piece, cipher.size() - at)), back).ok);
    ASSERT_TRUE(dec.Finish().ok);
    // 63 blocks of 16 bytes are 1008. The decryptor cannot tell fill from data, so the 8 zeros
    // come out behind the plaintext.
    ASSERT_EQ(back.size(), 1008u);
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 1000), plain);
    EXPECT_EQ(Bytes(back.begin() + 1000, back.end()), Bytes(8, 0));
  }
}

TEST(SaveCrypto, CiphertextIsZeroPaddedToWholeBlocks) {
  // Lengths on both sides of a block boundary. A full block gets no extra one, so 16 stays 16
  // while 17 becomes 32, and empty input stays empty.
  const std::vector<std::pair<std::size_t, std::size_t>> lengths = {
      {0, 0}, {1, 16}, {15, 16}, {16, 16}, {17, 32}, {255, 256}, {256, 256}, {257, 272}};
  for (auto [plainLength, cipherLength] : lengths) {
    SCOPED_TRACE(plainLength);
    Bytes plain = Pattern(plainLength);
    CryptoBytesResult enc = EncryptCfb128(Sp80038aKey(), plain);
    ASSERT_TRUE(enc.ok);
    EXPECT_EQ(enc.bytes.size(), cipherLength);
    EXPECT_EQ(Cfb128PaddedLength(plainLength), cipherLength);
    CryptoBytesResult dec = DecryptCfb128(Sp80038aKey(), enc.bytes);
    ASSERT_TRUE(dec.ok);
    Bytes expected = plain;
    expected.resize(cipherLength, 0);
    EXPECT_EQ(dec.bytes, expected);
  }
}

TEST(SaveCrypto, BodiesOfPartialBlocksAndMisuseAreErrors) {
  for (std::size_t n : {std::size_t{1}, std::size_t{15}, std::size_t{17}, std::size_t{63}}) {
    SCOPED_TRACE(n);
    CryptoBytesResult oneShot = DecryptCfb128(Sp80038aKey(), Pattern(n));
    EXPECT_FALSE(oneShot.ok);
    EXPECT_NE(oneShot.error.find("not a multiple of 16"), std::string::npos) << oneShot.error;

    CfbDecryptor dec;
    Bytes out;
    ASSERT_TRUE(dec.Begin(Sp80038aKey()).ok);
    // A piece may end inside a block, so Update accepts it. Only Finish knows the total length and
    // can refuse it, and by then out may already hold bytes, which the caller must not use before
    // Finish succeeds.
    ASSERT_TRUE(dec.Update(Pattern(n), out).ok);
    EXPECT_FALSE(dec.Finish().ok);
  }

  CfbEncryptor enc;
  Bytes out;
  EXPECT_FALSE(enc.Update(Pattern(4), out).ok);  // before Begin
  ASSERT_TRUE(enc.Begin(Sp80038aKey()).ok);
  // Finishing without any data is allowed, in line with the empty plaintext above.
  ASSERT_TRUE(enc.Finish(out).ok);
  EXPECT_FALSE(enc.Update(Pattern(4), out).ok);  // after Finish
}

TEST(SaveCrypto, SecureRandomFillsFreshBytes) {
  std::array<uint8_t, 16> a{}, b{};
  ASSERT_TRUE(SecureRandomBytes(a).ok);
  ASSERT_TRUE(SecureRandomBytes(b).ok);
  EXPECT_NE(a, b);
  // The array starts as zeros, so a call that reports success without writing is noticed. A chance
  // match in 16 random bytes is too unlikely to matter.
  EXPECT_NE(a, (std::array<uint8_t, 16>{}));
}

}  // namespace
}  // namespace borvak
