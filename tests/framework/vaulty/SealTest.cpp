/*
 * Tests the sealed form of a store from end to end and then its parts. Seal turns a map into salt,
 * IV and ciphertext under a passphrase, and Open must give the same map back or refuse. SealOrFail
 * and Opens wrap the two with a fixed test passphrase, so most tests do not depend on the
 * configured one. Base64 and key derivation are tested separately against known answers, and the
 * derivation also against OpenSSL.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string_view>

#include "framework/vaulty/Encryptor.h"
#include "framework/vaulty/VaultyUtils.h"
#include "tests/framework/vaulty/ReferenceStore.h"

namespace CorvellaGames::VaultyModule::Testing {
namespace {

const std::string kPass = "Passphrase0fTheTests";

// A failed seal is reported here, but the empty blob is still returned to the caller.
std::vector<uint8_t> SealOrFail(const StoredValues& v) {
  std::string error;
  auto blob = VaultyUtils::Seal(v, kPass, error);
  EXPECT_FALSE(blob.empty()) << error;
  return blob;
}

// Copies the values out even when opening fails, so a caller must look at the result before using
// them.
bool Opens(std::span<const uint8_t> blob, StoredValues* out = nullptr,
           const std::string& pass = kPass) {
  StoredValues values;
  std::string error;
  const bool ok = VaultyUtils::Open(blob, pass, values, error);
  if (out) *out = values;
  return ok;
}

// A fresh salt and IV for each seal make equal stores look different. Comparing bytes 0 to 31 and
// 32 to 63 separately shows that both are renewed, not just one.
TEST(Seal, TwoSealsOfOneMapDifferButBothOpenToIt) {
  const StoredValues v = ReferenceValues();
  auto a = SealOrFail(v), b = SealOrFail(v);
  EXPECT_NE(std::vector(a.begin(), a.begin() + 32),
            std::vector(b.begin(), b.begin() + 32));  // salt
  EXPECT_NE(std::vector(a.begin() + 32, a.begin() + 64),
            std::vector(b.begin() + 32, b.begin() + 64));  // IV
  StoredValues ra, rb;
  ASSERT_TRUE(Opens(a, &ra));
  ASSERT_TRUE(Opens(b, &rb));
  EXPECT_EQ(ra, v);
  EXPECT_EQ(rb, v);
}

TEST(Seal, BlobIsSaltIvAndWholeBlocksOfTheWholeBuffer) {
  for (const StoredValues& v :
       {StoredValues{}, StoredValues{{"a", Value(true)}}, ReferenceValues()}) {
    auto blob = SealOrFail(v);
    EXPECT_EQ((blob.size() - 64) % 32, 0u);
    // Even an empty map is written from a buffer of at least 256 bytes, and the padding adds more,
    // so the blob is larger than 64 + 256 = 320.
    EXPECT_GT(blob.size(), 64u + 256u);
    std::string error;
    auto plain = VaultyUtils::Serialize(v, error);
    ASSERT_TRUE(plain);
    // The buffer's capacity is a multiple of 256 bytes here (or a doubling of one), so the
    // padding is one whole block.
    EXPECT_EQ(blob.size(), 64 + plain->size() + (32 - plain->size() % 32));
  }
}

TEST(Seal, DamagedShortOrForeignBlobsDoNotOpen) {
  auto blob = SealOrFail(ReferenceValues());
  auto flipped = blob;
  // The first 64 bytes are salt and IV, so this is byte 5 of the first ciphertext block. CBC
  // garbles that whole block on decryption, which spoils the graph's header while the padding
  // stays valid; the graph reader has to refuse it.
  flipped[64 + 5] ^= 0x10;  // first ciphertext block: garbles the graph's start
  auto lastBlock = blob;
  // This is byte 24 of the block before the last. CBC carries the flip into byte 24 of the padding
  // block, turning 32 into 33, so checking only the final padding byte would miss it.
  lastBlock[lastBlock.size() - 40] ^= 0x01;  // second-to-last block: garbles the padding
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"a flipped byte in the first ciphertext block", flipped},
      {"a flipped byte before the padding block", lastBlock},
      {"shorter than salt and IV", std::vector(blob.begin(), blob.begin() + 63)},
      {"salt and IV only", std::vector(blob.begin(), blob.begin() + 64)},
      {"a partial block", std::vector(blob.begin(), blob.end() - 1)},
      {"empty", {}},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(Opens(bytes)) << what;
  EXPECT_FALSE(Opens(blob, nullptr, kPass + "x")) << "a wrong passphrase";
  // The untouched blob must still open; otherwise the refusals above would prove nothing.
  EXPECT_TRUE(Opens(blob));
}

TEST(Seal, Base64IsStandardWithPaddingAndStrict) {
  const std::vector<uint8_t> bytes = {0xfb, 0xff, 0x00, 0x41};
  // These bytes use both special characters: fb ff 00 splits into 62, 63, 60, 0, giving +/8A, and
  // the single byte 0x41 gives QQ and two padding signs.
  EXPECT_EQ(VaultyUtils::ToBase64(bytes), "+/8AQQ==");
  EXPECT_EQ(VaultyUtils::FromBase64("+/8AQQ=="), bytes);
  // Empty text decodes to an empty result, which is distinct from the failure given for bad text.
  EXPECT_EQ(VaultyUtils::FromBase64(""), std::vector<uint8_t>{});
  for (const char* bad :
       {"+/8AQQ=", "+/8AQQ=A", "not base64!", "=AAA", "A===", "+/8A\vQQ==", "+/8AQQ=\0="}) {
    EXPECT_FALSE(VaultyUtils::FromBase64(bad)) << bad;
  }
  // Spaces, tabs and line breaks are skipped wherever they stand, as in .NET.
  for (const char* spaced : {"+/8A QQ==", "+/8A\r\nQQ==\n", " +/8A\tQQ =="}) {
    EXPECT_EQ(VaultyUtils::FromBase64(spaced), bytes) << spaced;
  }
  EXPECT_EQ(VaultyUtils::FromBase64(" \r\n"), std::vector<uint8_t>{});
  auto blob = SealOrFail({{"k", Value("v")}});
  EXPECT_EQ(VaultyUtils::FromBase64(VaultyUtils::ToBase64(blob)), blob);
  std::string wrapped = VaultyUtils::ToBase64(blob);  // as .NET's line-broken form writes it
  // Each line holds 76 characters and the inserted break adds 2, so the next break belongs 78
  // further on: 76, 154, 232.
  for (size_t at = 76; at < wrapped.size(); at += 78) wrapped.insert(at, "\r\n");
  EXPECT_EQ(VaultyUtils::FromBase64(wrapped), blob);
}

std::vector<uint8_t> Hex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

TEST(Seal, KeyDerivationGivesTheRfc6070Vectors) {
  using namespace std::string_view_literals;
  // The texts are string views so that a zero byte inside them counts: "pass\0word"sv has 9 bytes,
  // where a plain C string would end after 4.
  struct Case {
    std::string_view password, salt;
    int iterations;
    const char* hex;
  };
  const Case cases[] = {
      {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> want = Hex(c.hex);
    // The output's size tells the derivation how many bytes to produce. The vectors ask for 20, 25
    // and 16, so they cover one full SHA-1 result, a second one cut short, and a first one cut
    // short.
    std::vector<uint8_t> got(want.size());
    const auto salt = std::span(reinterpret_cast<const uint8_t*>(c.salt.data()), c.salt.size());
    ASSERT_TRUE(Encryptor::Pbkdf2HmacSha1(c.password, salt, c.iterations, got));
    EXPECT_EQ(got, want) << c.password << " / " << c.iterations;
  }
}

TEST(Seal, StoreKeyEqualsOpenSslsDerivationForEveryKeyAndSaltLength) {
  // Passphrases below, at and above SHA-1's 64-byte block (longer keys are hashed first), and
  // salts from empty to longer than a block.
  for (size_t passLength : {0, 1, 20, 63, 64, 65, 100, 200}) {
    for (size_t saltLength : {0, 1, 32, 55, 56, 64, 100}) {
      std::string pass(passLength, '\0');
      // Gives varied characters from 'A' to 'r', so that swapped or dropped bytes change the key.
      for (size_t i = 0; i < passLength; ++i) pass[i] = static_cast<char>('A' + (i * 7) % 50);
      std::vector<uint8_t> salt(saltLength);
      for (size_t i = 0; i < saltLength; ++i) salt[i] = static_cast<uint8_t>(i * 31 + 5);
      // 32 bytes are more than one 20-byte SHA-1 result, so every comparison also covers the
      // second output block.
      std::array<uint8_t, 32> want{};
      ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()), salt.data(),
                                       static_cast<int>(salt.size()), Encryptor::kIterations,
                                       static_cast<int>(want.size()), want.data()),
                1);
      auto key = Encryptor::DeriveKey(pass, salt);
      ASSERT_TRUE(key);
      EXPECT_EQ(*key, want) << "passphrase " << passLength << ", salt " << saltLength;
    }
  }
  std::array<uint8_t, 4> out{};
  // Zero rounds would leave no defined key, so the call has to report failure.
  EXPECT_FALSE(Encryptor::Pbkdf2HmacSha1("p", {}, 0, out)) << "no iterations";
}

TEST(Seal, PassphraseSettingIsOneHundredLettersAndDigits) {
  const auto& pass = Encryptor::Passphrase();
  // Must come before the dereferences below, as the setting may be absent.
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->size(), 100u);
  // The cast matters because std::isalnum is undefined for negative values, which a plain char can
  // have.
  for (char c : *pass) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

}  // namespace
}  // namespace CorvellaGames::VaultyModule::Testing
