/*
 * Carries out language switches and text lookups for the text sources built on it. A switch goes
 * through Change, which picks an offered language, has the derived class load it through LoadData
 * and then records it as active. Lookups go through the derived TryGet, with formatting and its
 * error handling added here. The busy flag keeps a second load from starting inside a running one.
 */
#include "services/presentation/localization/BaseLocalizeHelper.h"

#include "engine/Log.h"
#include "framework/logging/LogExtensions.h"
#include "framework/utilities/CompositeFormat.h"
#include "services/presentation/localization/Glossara.h"
#include "services/presentation/localization/LocalizationUtility.h"

namespace CorvellaGames::Localization {

BaseLocalizeHelper::BaseLocalizeHelper() {
  Glossara::RegisterHelper(this);
}

BaseLocalizeHelper::~BaseLocalizeHelper() {
  Glossara::UnregisterHelper(this);
}

void BaseLocalizeHelper::SetActiveLanguage(const std::string& language) {
  // An unchanged language is not written to the stored preference again.
  if (language == activeLanguage) return;
  activeLanguage = language;
  Utility::LocalizationUtility::SetStoredActiveLanguage(language);
}

void BaseLocalizeHelper::Change(const std::string& newLanguage) {
  // Set before the early return, so asking for the language already active still marks the source
  // as initialized.
  isInitialized = true;
  if (newLanguage == activeLanguage) return;
  std::string language = newLanguage;
  const Scriptables::LanguageConfig* config = Glossara::Config();
  // Without language settings no language counts as active: a request for "fr" is then logged and
  // turned into "en".
  std::string defaultCode = config ? config->DefaultLanguageCode : "en";
  if (!config || !config->IsActive(language)) {
    Utilities::Extensions::Warn(*this, "Selected Language " + newLanguage +
                                           " is not among active locales, resetting to default " +
                                           defaultCode + ".");
    language = defaultCode;
  }
  // A switch requested from within LoadData arrives here with the flag set and is dropped, leaving
  // targetLanguage to the outer call.
  if (isBusy) return;
  isBusy = true;
  targetLanguage = language;
  try {
    LoadData(targetLanguage);
  } catch (const std::exception& e) {
    // A load that failed half-way must not leave the source refusing every later switch.
    Utilities::Extensions::Error(*this, "Loading " + targetLanguage + " failed: " + e.what());
  }
  // Cleared here as well, because a LoadData that threw may not have reached its own clearing. The
  // language becomes active only afterwards, so during the load activeLanguage still names the
  // former one.
  isBusy = false;
  SetActiveLanguage(targetLanguage);
}

void BaseLocalizeHelper::InitializeDefault() {
  // A stored choice wins over the device's language, which is asked for its code only as the
  // substitute.
  std::string language = Utility::LocalizationUtility::StoredActiveLanguage().value_or(
      platform::locale::SystemLanguage::Code(platform::locale::SystemLanguage::Current()));
  targetLanguage = language;
  Change(language);
}

void BaseLocalizeHelper::ChangeBySystemLanguage(platform::locale::DeviceLanguage language) {
  Change(platform::locale::SystemLanguage::Code(language));
}

std::string BaseLocalizeHelper::Get(const std::string& key, const std::string& fallback) {
  std::string text;
  return TryGet(key, text) ? text : fallback;
}

std::string BaseLocalizeHelper::Formatted(const std::string& key,
                                          const std::vector<std::string>& args,
                                          const std::string& fallback) {
  using Kitsmith::Utilities::CompositeFormat;
  using Kitsmith::Utilities::FormatError;
  // The fallback is itself a format: with "{0} of {1}" and the arguments "3" and "5" a missing key
  // gives "3 of 5".
  std::string format = Get(key, fallback);
  PrepareFormat(format, args.size());
  try {
    return CompositeFormat::Format(format, args);
  } catch (const FormatError& e) {
    Utilities::Extensions::Error(*this, FormatErrorLine(format, e.what()));
    // The fallback can be malformed too; it is then returned unformatted, so a FormatError does
    // not reach the caller.
    try {
      return CompositeFormat::Format(fallback, args);
    } catch (const FormatError&) {
      return fallback;
    }
  }
}

std::string BaseLocalizeHelper::GetFormatted(const std::string& key, const std::string& arg0,
                                             const std::string& fallback) {
  return Formatted(key, {arg0}, fallback);
}

std::string BaseLocalizeHelper::GetFormatted(const std::string& key, const std::string& arg0,
                                             const std::string& arg1, const std::string& fallback) {
  return Formatted(key, {arg0, arg1}, fallback);
}

std::string BaseLocalizeHelper::GetFormatted(const std::string& key, const std::string& arg0,
                                             const std::string& arg1, const std::string& arg2,
                                             const std::string& fallback) {
  return Formatted(key, {arg0, arg1, arg2}, fallback);
}

}  // namespace CorvellaGames::Localization
