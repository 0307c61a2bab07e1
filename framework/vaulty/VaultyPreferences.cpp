/*
 * Carries a store between its map and Base64 text in the engine's preferences.
 */
#include "framework/vaulty/VaultyPreferences.h"

#include "engine/storage/Preferences.h"
#include "framework/vaulty/VaultyUtils.h"

namespace CorvellaGames::VaultyModule {

VaultyPreferences::VaultyPreferences(std::string id, VaultyErrorHandler onError, bool autoSave)
    : Vaulty(std::move(id), std::move(onError), autoSave) {}

void VaultyPreferences::OpenText(const std::string& text) {
  if (text.empty()) return;
  auto bytes = VaultyUtils::FromBase64(text);
  // Only malformed text gives no value here; text made of white space alone gives zero bytes and
  // goes on to be opened as a blob.
  if (!bytes) {
    ReportOpenFailure("the stored text is not a valid Base64 string");
    return;
  }
  storedValues = FromDecryptedBytes(*bytes);
}

void VaultyPreferences::Save() {
  const std::vector<uint8_t> blob = ToEncryptedBytes(storedValues);
  // Returning here keeps the previously saved text in the preference.
  if (blob.empty()) return;
  engine::Preferences::SetString(id, VaultyUtils::ToBase64(blob));
  engine::Preferences::Save();
}

}  // namespace CorvellaGames::VaultyModule
