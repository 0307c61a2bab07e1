#include "services/presentation/localization/BasicLocalizeHelper.h"

#include "framework/logging/LogExtensions.h"
#include "framework/utilities/CompositeFormat.h"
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
  if (own != row->second.end()) {
    text = own->second;
    return true;
  }
  const Scriptables::LanguageConfig* config = Glossara::Config();
  const std::string defaultCode = config ? config->DefaultLanguageCode : "en";
  if (activeLanguage == defaultCode) return false;
  auto fallback = row->second.find(defaultCode);
  if (fallback == row->second.end()) return false;
  text = fallback->second;
  return true;
}

std::string BasicLocalizeHelper::Get(const std::string& key, const std::string& fallback) {
  std::string text;
  return TryGet(key, text) ? text : fallback;
}

std::string BasicLocalizeHelper::Formatted(const std::string& key,
                                           const std::vector<std::string>& args,
                                           const std::string& fallback) {
  using Kitsmith::Utilities::CompositeFormat;
  using Kitsmith::Utilities::FormatError;
  std::string format = Get(key, fallback);
  Utility::LocalizationUtility::FixFormattedNumeralsInRtl(format,
                                                          static_cast<int>(args.size()) - 1);
  try {
    return CompositeFormat::Format(format, args);
  } catch (const FormatError& e) {
    Utilities::Extensions::Error(*this, e.what());
    try {
      return CompositeFormat::Format(fallback, args);
    } catch (const FormatError&) {
      return fallback;
    }
  }
}

std::string BasicLocalizeHelper::GetFormatted(const std::string& key, const std::string& arg0,
                                              const std::string& fallback) {
  return Formatted(key, {arg0}, fallback);
}

std::string BasicLocalizeHelper::GetFormatted(const std::string& key, const std::string& arg0,
                                              const std::string& arg1,
                                              const std::string& fallback) {
  return Formatted(key, {arg0, arg1}, fallback);
}

std::string BasicLocalizeHelper::GetFormatted(const std::string& key, const std::string& arg0,
                                              const std::string& arg1, const std::string& arg2,
                                              const std::string& fallback) {
  return Formatted(key, {arg0, arg1, arg2}, fallback);
}

}  // namespace CorvellaGames::Localization
