#include <gtest/gtest.h>

#include "framework/vaulty/Encryptor.h"
#include "framework/vaulty/VaultyUtils.h"
#include "tests/framework/vaulty/ReferenceStore.h"

namespace CorvellaGames::VaultyModule::Testing {
namespace {

const std::string kPass = "Passphrase0fTheTests";

std::vector<uint8_t> SealOrFail(const StoredValues& v) {
  std::string error;
  auto blob = VaultyUtils::Seal(v, kPass, error);
  EXPECT_FALSE(blob.empty()) << error;
  return blob;
}

bool Opens(std::span<const uint8_t> blob, StoredValues* out = nullptr,
           const std::string& pass = kPass) {
  StoredValues values;
  std::string error;
  const bool ok = VaultyUtils::Open(blob, pass, values, error);
  if (out) *out = values;
  return ok;
}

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
  flipped[64 + 5] ^= 0x10;  // first ciphertext block: garbles the graph's start
  auto lastBlock = blob;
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
  EXPECT_TRUE(Opens(blob));
}

TEST(Seal, Base64IsStandardWithPaddingAndStrict) {
  const std::vector<uint8_t> bytes = {0xfb, 0xff, 0x00, 0x41};
  EXPECT_EQ(VaultyUtils::ToBase64(bytes), "+/8AQQ==");
  EXPECT_EQ(VaultyUtils::FromBase64("+/8AQQ=="), bytes);
  EXPECT_EQ(VaultyUtils::FromBase64(""), std::vector<uint8_t>{});
  for (const char* bad : {"+/8AQQ=", "+/8A QQ==", "+/8AQQ=A", "not base64!", "=AAA", "A==="}) {
    EXPECT_FALSE(VaultyUtils::FromBase64(bad)) << bad;
  }
  auto blob = SealOrFail({{"k", Value("v")}});
  EXPECT_EQ(VaultyUtils::FromBase64(VaultyUtils::ToBase64(blob)), blob);
}

TEST(Seal, PassphraseSettingIsOneHundredLettersAndDigits) {
  const auto& pass = Encryptor::Passphrase();
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->size(), 100u);
  for (char c : *pass) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

}  // namespace
}  // namespace CorvellaGames::VaultyModule::Testing
