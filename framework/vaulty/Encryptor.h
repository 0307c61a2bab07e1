// Seals and opens the bytes a store keeps: salt (32 random bytes), IV (32 random bytes), then
// the plaintext enciphered with Rijndael (256-bit block and key) in CBC with PKCS#7, under a
// key derived by PBKDF2-HMAC-SHA1 (1000 iterations) from the passphrase and the salt.
// Thread-safe: salt, IV, key and cipher state belong to each call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CorvellaGames::VaultyModule {

class Encryptor {
 public:
  static constexpr size_t kSaltBytes = 32;
  static constexpr size_t kIvBytes = 32;
  static constexpr size_t kHeaderBytes = kSaltBytes + kIvBytes;
  static constexpr int kIterations = 1000;

  // The storage module's passphrase: "Passphrase" of the settings asset "Config/VaultyConfig",
  // read once; none when the asset is missing or has no such text.
  static const std::optional<std::string>& Passphrase();
  // The same read anew, uncached; damage to the asset is logged at error level with its path.
  static std::optional<std::string> ReadPassphrase();

  // 32 bytes from the system's cryptographic random source; none if it fails.
  static std::optional<std::array<uint8_t, 32>> Generate256BitsOfRandomEntropy();

  // PBKDF2 (RFC 2898) with HMAC-SHA1, filling out; false only if SHA-1 fails or the count is
  // below 1. The inner and outer HMAC states are computed once, so each iteration costs two
  // SHA-1 blocks.
  static bool Pbkdf2HmacSha1(std::string_view passphrase, std::span<const uint8_t> salt,
                             int iterations, std::span<uint8_t> out);
  // The store key: 32 bytes of Pbkdf2HmacSha1 with kIterations.
  static std::optional<std::array<uint8_t, 32>> DeriveKey(std::string_view passphrase,
                                                          std::span<const uint8_t> salt);

  // The sealed blob, or empty with the reason in error.
  static std::vector<uint8_t> Encrypt(std::span<const uint8_t> plaintext,
                                      std::string_view passphrase, std::string& error);
  // The plaintext, or none with the reason in error (short blob, partial block, bad padding:
  // a wrong passphrase or altered bytes show as one of these).
  static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> blob,
                                                     std::string_view passphrase,
                                                     std::string& error);
};

}  // namespace CorvellaGames::VaultyModule
