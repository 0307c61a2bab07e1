// Feeds arbitrary bytes to the store's opener three ways: as a preference's Base64 text, as a
// raw sealed blob, and as a plaintext sealed here (so the reader sees it after deciphering and
// unpadding). Every failure must be clean.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/vaulty/Encryptor.h"
#include "framework/vaulty/VaultyUtils.h"

using namespace CorvellaGames::VaultyModule;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string kPass = "FuzzPassphrase0123456789";
  std::span<const uint8_t> input(data, size);
  StoredValues values;
  std::string error;

  if (auto decoded = VaultyUtils::FromBase64({reinterpret_cast<const char*>(data), size})) {
    VaultyUtils::Open(*decoded, kPass, values, error);
  }
  VaultyUtils::Open(input, kPass, values, error);
  auto blob = Encryptor::Encrypt(input, kPass, error);
  if (!blob.empty()) VaultyUtils::Open(blob, kPass, values, error);
  return 0;
}
