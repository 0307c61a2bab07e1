/*
 * Looks texts up directly in a shared in-memory table, so a language switch loads nothing and only
 * changes which column is read. TryGet tries the active language, then the default one; without a
 * store it finds nothing.
 */
#include "services/presentation/localization/BasicLocalizeHelper.h"

#include "services/presentation/localization/Glossara.h"
#include "services/presentation/localization/LocalizationUtility.h"

namespace CorvellaGames::Localization {

BasicLocalizeHelper::BasicLocalizeHelper(
    std::shared_ptr<const Scriptables::BaseDataStore> dataStore)
    : dataStore_(std::move(dataStore)) {}

bool BasicLocalizeHelper::TryGet(const std::string& key, std::string& text) {
  if (!dataStore_) return false;
  auto row = dataStore_->Data.find(key);
  if (row == dataStore_->Data.end()) return false;
  auto own = row->second.find(activeLanguage);
  // A text that is present but empty counts as found and does not fall back.
  if (own != row->second.end()) {
    text = own->second;
    return true;
  }
  const Scriptables::LanguageConfig* config = Glossara::Config();
  const std::string defaultCode = config ? config->DefaultLanguageCode : "en";
  // The default language's column was just searched, so a second look would find nothing new.
  if (activeLanguage == defaultCode) return false;
  auto fallback = row->second.find(defaultCode);
  if (fallback == row->second.end()) return false;
  text = fallback->second;
  return true;
}

void BasicLocalizeHelper::PrepareFormat(std::string& format, size_t argumentCount) {
  // The last placeholder index is passed, not the count: three arguments give 2, for {2}.
  Utility::LocalizationUtility::FixFormattedNumeralsInRtl(format,
                                                          static_cast<int>(argumentCount) - 1);
}

}  // namespace CorvellaGames::Localization
