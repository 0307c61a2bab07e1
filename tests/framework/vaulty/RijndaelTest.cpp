/*
 * Checks the ciphers against three kinds of evidence. The 128-bit block form is compared with a
 * published AES-256 answer, which covers the parts it shares with the 256-bit block form. The wide
 * form is checked by round trips and by its CBC padding rules. Since a round trip alone cannot
 * show that the ciphertext is the standard one, CBC output is also compared with libmcrypt where
 * that is available. Random inputs use fixed seeds, so a failure can be repeated.
 */
#include "framework/vaulty/Rijndael.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#if SJ_HAVE_MCRYPT
#include <mcrypt.h>
#endif

namespace CorvellaGames::VaultyModule {
namespace {

// Reads two digits at a time; a single digit left at the end is ignored.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// Values wrap after 255: with start 3, element 252 is 255 and element 253 is 0.
std::vector<uint8_t> Counting(size_t n, uint8_t start = 0) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(start + i);
  return v;
}

TEST(Rijndael, SharedCoreMatchesTheAes256KnownAnswer) {
  // FIPS-197 appendix C.3: the 128-bit block form checks S-box, key schedule and mixing.
  auto key = Counting(32);
  Aes256 aes(std::span<const uint8_t, 32>(key.data(), 32));
  auto pt = Hex("00112233445566778899aabbccddeeff");
  uint8_t ct[16], back[16];
  aes.EncryptBlock(pt.data(), ct);
  EXPECT_EQ(std::vector<uint8_t>(ct, ct + 16), Hex("8ea2b7ca516745bfeafc49904b496089"));
  aes.DecryptBlock(ct, back);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 16), pt);
}

TEST(Rijndael, WideBlockDecryptsWhatItEncrypts) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<uint8_t> key(32), block(32);
    for (auto& b : key) b = static_cast<uint8_t>(rng());
    for (auto& b : block) b = static_cast<uint8_t>(rng());
    Rijndael256 cipher(std::span<const uint8_t, 32>(key.data(), 32));
    uint8_t ct[32], back[32];
    cipher.EncryptBlock(block.data(), ct);
    // Without this, a cipher that returned its input unchanged both ways would pass the round
    // trip.
    EXPECT_NE(std::vector<uint8_t>(ct, ct + 32), block);
    cipher.DecryptBlock(ct, back);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 32), block);
  }
}

TEST(Rijndael, CbcPadsToWholeBlocksAndRejectsBadPadding) {
  auto key = Counting(32, 9);
  auto iv = Counting(32, 100);
  Rijndael256 cipher(std::span<const uint8_t, 32>(key.data(), 32));
  std::span<const uint8_t, 32> ivs(iv.data(), 32);
  // The sizes lie on and around the 32-byte block boundary, where padding mistakes show.
  for (size_t n : {0u, 1u, 31u, 32u, 33u, 64u, 1000u}) {
    auto pt = Counting(n, 3);
    auto ct = cipher.EncryptCbc(ivs, pt);
    // Padding is always added, even to whole blocks: 0 and 31 bytes give 32, 32 and 33 give 64,
    // and 1000 gives 1024.
    EXPECT_EQ(ct.size(), (n / 32 + 1) * 32) << n;
    auto back = cipher.DecryptCbc(ivs, ct);
    ASSERT_TRUE(back) << n;
    EXPECT_EQ(*back, pt);
  }
  auto ct = cipher.EncryptCbc(ivs, Counting(40));
  EXPECT_FALSE(cipher.DecryptCbc(ivs, std::span(ct).first(ct.size() - 1)));  // not whole blocks
  EXPECT_FALSE(cipher.DecryptCbc(ivs, {}));
  // 40 bytes get 24 bytes of padding, each of value 24, for 64 in all. Offset 31 ends the first
  // block, and CBC XORs it into plaintext byte 63, turning that 24 into 25, which no longer agrees
  // with the bytes before it.
  ct[ct.size() - 33] ^= 0x01;  // flips the last padding byte through the chaining
  EXPECT_FALSE(cipher.DecryptCbc(ivs, ct));
}

#if SJ_HAVE_MCRYPT
// The buffers are taken by value because libmcrypt wants writable pointers and encrypts the data
// in place; the caller's copies stay as they were.
std::vector<uint8_t> McryptCbc(std::vector<uint8_t> data, std::vector<uint8_t> key,
                               std::vector<uint8_t> iv) {
  MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                 const_cast<char*>("cbc"), nullptr);
  EXPECT_TRUE(td != MCRYPT_FAILED);
  EXPECT_EQ(mcrypt_generic_init(td, key.data(), 32, iv.data()), 0);
  mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);
  return data;
}

TEST(Rijndael, WideBlockCbcAgreesWithLibmcrypt) {
  ASSERT_EQ(mcrypt_module_self_test(const_cast<char*>("rijndael-256"), nullptr), 0);
  std::mt19937 rng(11);
  for (size_t n : {0u, 5u, 32u, 77u, 4096u}) {
    std::vector<uint8_t> key(32), iv(32), pt(n);
    for (auto& b : key) b = static_cast<uint8_t>(rng());
    for (auto& b : iv) b = static_cast<uint8_t>(rng());
    for (auto& b : pt) b = static_cast<uint8_t>(rng());
    Rijndael256 cipher(std::span<const uint8_t, 32>(key.data(), 32));
    auto ours = cipher.EncryptCbc(std::span<const uint8_t, 32>(iv.data(), 32), pt);
    // libmcrypt does not pad; hand it our padded plaintext.
    std::vector<uint8_t> padded = pt;
    // Each added byte holds the number of bytes added: 5 bytes get 27 of value 27, 32 bytes get a
    // whole block of value 32, and 77 bytes get 19 of value 19.
    padded.resize(ours.size(), static_cast<uint8_t>(ours.size() - n));
    EXPECT_EQ(McryptCbc(padded, key, iv), ours) << n;
  }
}
#else
// Keeps the same test name, so a build without the library reports the check as skipped and does
// not silently drop it.
TEST(Rijndael, WideBlockCbcAgreesWithLibmcrypt) {
  GTEST_SKIP() << "libmcrypt-dev is not installed; the independent rijndael-256 check is skipped";
}
#endif

}  // namespace
}  // namespace CorvellaGames::VaultyModule
