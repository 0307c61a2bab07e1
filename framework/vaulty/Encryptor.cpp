// The key derivation drives SHA-1 block by block (SHA1_Transform on precomputed HMAC states),
// which OpenSSL 3 keeps but marks deprecated in favour of the EVP interface.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "framework/vaulty/Encryptor.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "framework/utilities/SettingsAssets.h"
#include "framework/vaulty/Rijndael.h"

namespace CorvellaGames::VaultyModule {

// The first call does the read and every later call returns that same result, a missing passphrase
// included, so a changed asset shows only through ReadPassphrase.
const std::optional<std::string>& Encryptor::Passphrase() {
  static const std::optional<std::string> passphrase = ReadPassphrase();
  return passphrase;
}

std::optional<std::string> Encryptor::ReadPassphrase() {
  using Kitsmith::Utilities::SettingsAssets;
  constexpr const char* kPath = "Config/VaultyConfig";
  auto text = SettingsAssets::ReadText(kPath);
  if (!text) return std::nullopt;
  // With exceptions turned off, malformed text comes back as a discarded value, which the first
  // test below catches.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  // The order of the tests matters: each one makes the next legal. Indexing a missing key would
  // insert a null, and get_ref throws when the value is not a string.
  const char* problem = json.is_discarded()               ? "not valid JSON"
                        : !json.is_object()               ? "not a JSON object"
                        : !json.contains("Passphrase")    ? "it has no Passphrase"
                        : !json["Passphrase"].is_string() ? "Passphrase is not a text"
                        : json["Passphrase"].get_ref<const std::string&>().empty()
                            ? "Passphrase is empty"
                            : nullptr;
  if (problem) {
    // Only an asset that exists but is damaged gets logged; a missing one returned none above
    // without a message.
    SettingsAssets::ReportInvalid(kPath, problem, "stores can be neither opened nor saved");
    return std::nullopt;
  }
  return json["Passphrase"].get<std::string>();
}

std::optional<std::array<uint8_t, 32>> Encryptor::Generate256BitsOfRandomEntropy() {
  std::array<uint8_t, 32> bytes{};
  // RAND_bytes reports success only as 1; on any other result the array must not be used as random
  // data.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
  return bytes;
}

namespace {

// SHA-1's state after one block, read out as the 20 digest bytes (big-endian words).
void StoreDigest(const SHA_CTX& ctx, uint8_t* out) {
  const uint32_t words[5] = {ctx.h0, ctx.h1, ctx.h2, ctx.h3, ctx.h4};
  for (int i = 0; i < 5; ++i) {
    out[4 * i] = static_cast<uint8_t>(words[i] >> 24);
    out[4 * i + 1] = static_cast<uint8_t>(words[i] >> 16);
    out[4 * i + 2] = static_cast<uint8_t>(words[i] >> 8);
    out[4 * i + 3] = static_cast<uint8_t>(words[i]);
  }
}

// Copies just the chaining words, which are all that SHA1_Transform works on. The context's length
// count and buffer go stale, so a context reset this way must not be passed to SHA1_Final.
void LoadState(SHA_CTX& ctx, const SHA_CTX& from) {
  ctx.h0 = from.h0;
  ctx.h1 = from.h1;
  ctx.h2 = from.h2;
  ctx.h3 = from.h3;
  ctx.h4 = from.h4;
}

// The block that follows a 64-byte key block when HMAC hashes a 20-byte digest: the digest,
// SHA-1's padding and the length of both blocks in bits.
void PadDigestBlock(uint8_t* block) {
  // The first 20 bytes are left for the caller's digest. The length is (64 + 20) * 8 = 672 bits,
  // 0x02A0, so the last two bytes become 0x02 and 0xA0 and the length's upper bytes stay zero.
  std::memset(block + SHA_DIGEST_LENGTH, 0, SHA_CBLOCK - SHA_DIGEST_LENGTH);
  block[SHA_DIGEST_LENGTH] = 0x80;
  constexpr uint32_t kBits = (SHA_CBLOCK + SHA_DIGEST_LENGTH) * 8;
  block[SHA_CBLOCK - 2] = static_cast<uint8_t>(kBits >> 8);
  block[SHA_CBLOCK - 1] = static_cast<uint8_t>(kBits);
}

}  // namespace

// Produces the output in pieces of 20 bytes, each the XOR of all iterations' HMACs for one block
// index. A 32-byte request takes 20 bytes from index 1 and the first 12 from index 2.
bool Encryptor::Pbkdf2HmacSha1(std::string_view passphrase, std::span<const uint8_t> salt,
                               int iterations, std::span<uint8_t> out) {
  if (iterations < 1 || out.empty()) return false;
  // HMAC's key block: the passphrase, or its digest when longer than a block, zero-padded.
  uint8_t key[SHA_CBLOCK] = {};
  // A passphrase of exactly 64 bytes is used as it stands; one of 65 becomes its 20-byte digest
  // followed by 44 zeros.
  if (passphrase.size() > SHA_CBLOCK) {
    SHA1(reinterpret_cast<const unsigned char*>(passphrase.data()), passphrase.size(), key);
  } else {
    std::memcpy(key, passphrase.data(), passphrase.size());
  }
  // The inner and outer states after their key blocks, computed once for all iterations.
  SHA_CTX inner, outer;
  uint8_t pad[SHA_CBLOCK];
  for (int i = 0; i < SHA_CBLOCK; ++i) pad[i] = key[i] ^ 0x36;
  if (SHA1_Init(&inner) != 1 || SHA1_Update(&inner, pad, SHA_CBLOCK) != 1) return false;
  for (int i = 0; i < SHA_CBLOCK; ++i) pad[i] = key[i] ^ 0x5c;
  if (SHA1_Init(&outer) != 1 || SHA1_Update(&outer, pad, SHA_CBLOCK) != 1) return false;

  uint8_t block[SHA_CBLOCK];
  // Padding is written once for the whole run: SHA1_Final and StoreDigest below overwrite only the
  // first 20 bytes, so the block is always ready to be hashed again.
  PadDigestBlock(block);
  uint8_t sum[SHA_DIGEST_LENGTH];
  for (uint32_t index = 1; !out.empty(); ++index) {
    // U1 = HMAC(salt || INT(index)), through the full API since the salt has any length.
    const uint8_t counter[4] = {static_cast<uint8_t>(index >> 24),
                                static_cast<uint8_t>(index >> 16), static_cast<uint8_t>(index >> 8),
                                static_cast<uint8_t>(index)};
    // This needs the full context, not just LoadState, because SHA1_Final takes the message length
    // from its count, which already includes the 64-byte key block.
    SHA_CTX ctx = inner;
    SHA1_Update(&ctx, salt.data(), salt.size());
    SHA1_Update(&ctx, counter, sizeof counter);
    SHA1_Final(block, &ctx);
    ctx = outer;
    // The padded block completes the outer message, so one transform stands in for SHA1_Update and
    // SHA1_Final.
    SHA1_Transform(&ctx, block);
    StoreDigest(ctx, block);
    std::memcpy(sum, block, SHA_DIGEST_LENGTH);
    // U2..Uc: each HMAC is one inner and one outer block on the precomputed states; only the
    // five chaining words change between blocks, so only they are reset.
    for (int i = 1; i < iterations; ++i) {
      LoadState(ctx, inner);
      SHA1_Transform(&ctx, block);
      StoreDigest(ctx, block);
      LoadState(ctx, outer);
      SHA1_Transform(&ctx, block);
      StoreDigest(ctx, block);
      for (int k = 0; k < SHA_DIGEST_LENGTH; ++k) sum[k] ^= block[k];
    }
    const size_t n = std::min(out.size(), size_t{SHA_DIGEST_LENGTH});
    std::memcpy(out.data(), sum, n);
    // Shrinking the span is what ends the outer loop; the last piece may be shorter than a digest.
    out = out.subspan(n);
  }
  // The pad is the key XORed with a constant, so it reveals as much as the key. Unlike a plain
  // memset before return, OPENSSL_cleanse is not optimized away.
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(pad, sizeof pad);
  return true;
}

// Filling 32 bytes takes two output blocks, so the iterations run twice, about 4000 SHA-1 blocks
// per call.
std::optional<std::array<uint8_t, 32>> Encryptor::DeriveKey(std::string_view passphrase,
                                                            std::span<const uint8_t> salt) {
  std::array<uint8_t, 32> key{};
  if (!Pbkdf2HmacSha1(passphrase, salt, kIterations, key)) return std::nullopt;
  return key;
}

// Salt and IV are drawn anew on each call, so the same plaintext seals to a different blob every
// time. Both travel unenciphered at the front, since Decrypt needs them before it can derive the
// key.
std::vector<uint8_t> Encryptor::Encrypt(std::span<const uint8_t> plaintext,
                                        std::string_view passphrase, std::string& error) {
  auto salt = Generate256BitsOfRandomEntropy();
  auto iv = Generate256BitsOfRandomEntropy();
  if (!salt || !iv) {
    error = "the random source failed";
    return {};
  }
  auto key = DeriveKey(passphrase, *salt);
  if (!key) {
    error = "key derivation failed";
    return {};
  }
  const Rijndael256 cipher(*key);
  // PKCS#7 adds 1 to 32 bytes: a 256-byte plaintext grows to 288, and the blob to 352 with its
  // header.
  std::vector<uint8_t> body = cipher.EncryptCbc(*iv, plaintext);
  std::vector<uint8_t> blob;
  blob.reserve(kHeaderBytes + body.size());
  blob.insert(blob.end(), salt->begin(), salt->end());
  blob.insert(blob.end(), iv->begin(), iv->end());
  blob.insert(blob.end(), body.begin(), body.end());
  return blob;
}

std::optional<std::vector<uint8_t>> Encryptor::Decrypt(std::span<const uint8_t> blob,
                                                       std::string_view passphrase,
                                                       std::string& error) {
  // Must come before the fixed-size copies below, which would otherwise read past the end. A blob
  // of exactly 64 bytes passes here and fails the ciphertext test.
  if (blob.size() < kHeaderBytes) {
    error = "the data is shorter than its salt and IV";
    return std::nullopt;
  }
  std::array<uint8_t, kSaltBytes> salt;
  std::array<uint8_t, kIvBytes> iv;
  std::copy_n(blob.begin(), kSaltBytes, salt.begin());
  std::copy_n(blob.begin() + kSaltBytes, kIvBytes, iv.begin());
  auto cipherText = blob.subspan(kHeaderBytes);
  // Empty is refused too, because padding gives even an empty plaintext one full block.
  if (cipherText.empty() || cipherText.size() % Rijndael256::kBlockBytes != 0) {
    error = "the ciphertext is not a whole number of blocks";
    return std::nullopt;
  }
  auto key = DeriveKey(passphrase, salt);
  if (!key) {
    error = "key derivation failed";
    return std::nullopt;
  }
  auto plain = Rijndael256(*key).DecryptCbc(iv, cipherText);
  // The error text is set only on failure; after a success it still holds whatever the caller
  // passed in.
  if (!plain) error = "padding is invalid and cannot be removed";
  return plain;
}

}  // namespace CorvellaGames::VaultyModule
