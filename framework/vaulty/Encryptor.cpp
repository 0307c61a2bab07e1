#include "framework/vaulty/Encryptor.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <nlohmann/json.hpp>

#include "framework/utilities/SettingsAssets.h"
#include "framework/vaulty/Rijndael.h"

namespace CorvellaGames::VaultyModule {

const std::optional<std::string>& Encryptor::Passphrase() {
  static const std::optional<std::string> passphrase = []() -> std::optional<std::string> {
    auto text = Kitsmith::Utilities::SettingsAssets::ReadText("Config/VaultyConfig");
    if (!text) return std::nullopt;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("Passphrase") || !json["Passphrase"].is_string()) {
      return std::nullopt;
    }
    std::string value = json["Passphrase"].get<std::string>();
    if (value.empty()) return std::nullopt;
    return value;
  }();
  return passphrase;
}

std::optional<std::array<uint8_t, 32>> Encryptor::Generate256BitsOfRandomEntropy() {
  std::array<uint8_t, 32> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
  return bytes;
}

std::optional<std::array<uint8_t, 32>> Encryptor::DeriveKey(std::string_view passphrase,
                                                            std::span<const uint8_t> salt) {
  std::array<uint8_t, 32> key{};
  if (PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), static_cast<int>(passphrase.size()), salt.data(),
                             static_cast<int>(salt.size()), kIterations,
                             static_cast<int>(key.size()), key.data()) != 1) {
    return std::nullopt;
  }
  return key;
}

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
  if (blob.size() < kHeaderBytes) {
    error = "the data is shorter than its salt and IV";
    return std::nullopt;
  }
  std::array<uint8_t, kSaltBytes> salt;
  std::array<uint8_t, kIvBytes> iv;
  std::copy_n(blob.begin(), kSaltBytes, salt.begin());
  std::copy_n(blob.begin() + kSaltBytes, kIvBytes, iv.begin());
  auto cipherText = blob.subspan(kHeaderBytes);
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
  if (!plain) error = "padding is invalid and cannot be removed";
  return plain;
}

}  // namespace CorvellaGames::VaultyModule
