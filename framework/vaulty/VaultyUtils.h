// The steps a store is saved and opened with: the graph (serialized into the growable buffer,
// zero tail included), the sealed blob, Base64 for the preferences back end, the file path and
// read for the file back end. Stateless and thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/vaulty/Value.h"

namespace CorvellaGames::VaultyModule {

class VaultyUtils {
 public:
  // The plaintext of a store: the graph followed by the buffer's zero tail; none with the
  // reason in error when a value does not fit its declared type.
  static std::optional<std::vector<uint8_t>> Serialize(const StoredValues& values,
                                                       std::string& error);
  static bool Deserialize(std::span<const uint8_t> plaintext, StoredValues& out,
                          std::string& error);

  // Serialize and encrypt; empty with the reason in error on any failure.
  static std::vector<uint8_t> Seal(const StoredValues& values, std::string_view passphrase,
                                   std::string& error);
  // Decrypt and deserialize; false with the reason in error (out is then empty).
  static bool Open(std::span<const uint8_t> blob, std::string_view passphrase, StoredValues& out,
                   std::string& error);

  // Standard Base64 with padding and no line breaks.
  static std::string ToBase64(std::span<const uint8_t> bytes);
  // None unless text is standard Base64 with correct padding; spaces, tabs and line breaks
  // anywhere in it are skipped (as .NET skips them).
  static std::optional<std::vector<uint8_t>> FromBase64(std::string_view text);

  // persistent data folder + separator + id + ".vaulty".
  static std::string GetPersistentPath(std::string_view id);
  // The file's bytes; no bytes when it does not exist. error is set when it exists but cannot
  // be read.
  static std::vector<uint8_t> ReadFromDisk(const std::string& path, std::string* error = nullptr);
};

}  // namespace CorvellaGames::VaultyModule
