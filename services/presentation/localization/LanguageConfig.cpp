/*
 * Turns the settings JSON into locales, offered flags, fonts and hashes, and answers look-ups on
 * them. A locale is found by code in one list, while its offered flag sits in a second list keyed
 * by the locale's name, so offered look-ups join the two by name. Reading tolerates malformed
 * input, and consistency is checked separately by Validate, which also rebuilds the flag list from
 * the locales. Returned locale pointers point into the list and last only until it changes.
 */
#include "services/presentation/localization/LanguageConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace CorvellaGames::Localization::Scriptables {
namespace {

using nlohmann::json;

void Problem(std::vector<std::string>* problems, std::string line) {
  if (problems) problems->push_back(std::move(line));
}

// A missing or non-string field reads as an empty string, so callers cannot tell it from one that
// was written empty.
std::string Text(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a value that is not an object gives no font. An object without the expected names still
// gives a font with empty fields, which ValidateSpecialFonts tests through Usable.
std::optional<Models::SerializedFontData> Font(const json& value) {
  if (!value.is_object()) return std::nullopt;
  return Models::SerializedFontData{Text(value, "FontAsset"), Text(value, "FontMaterial")};
}

}  // namespace

const std::vector<std::string> LanguageConfig::RTLLangugages = {"ar", "he", "ur"};

// Never returns null: a wrong asset gives an object with the defaults. Each field is type-checked
// on its own, so a bad one does not stop the rest from being read.
std::unique_ptr<LanguageConfig> LanguageConfig::FromJson(const json& asset,
                                                         std::vector<std::string>* problems) {
  auto config = std::make_unique<LanguageConfig>();
  if (!asset.is_object()) {
    Problem(problems, "LanguageConfig is not an object; an empty configuration is used.");
    return config;
  }
  if (auto it = asset.find("locales"); it != asset.end() && it->is_array()) {
    for (const json& entry : *it) {
      if (!entry.is_object()) {
        Problem(problems, "A locale entry is not an object; it is left out.");
        continue;
      }
      // An entry with missing fields is still added, with empty strings in their place; Validate
      // later gives no flag to one without a name.
      config->locales.push_back(
          {Text(entry, "code"), Text(entry, "name"), Text(entry, "nativeName")});
    }
  }
  // JSON objects iterate in key order, not in list order, hence two passes. With locales English,
  // German and flags French, German, English, the first pass adds English and German, and the
  // second adds only French.
  if (auto it = asset.find("ActiveLocaleSettings"); it != asset.end() && it->is_object()) {
    // Keep the order of the locales list; names not among the locales follow.
    for (const Locale& locale : config->locales) {
      auto flag = it->find(locale.name);
      if (flag != it->end() && flag->is_boolean())
        config->ActiveLocaleSettings.emplace_back(locale.name, flag->get<bool>());
    }
    for (const auto& [name, flag] : it->items()) {
      bool listed =
          std::any_of(config->ActiveLocaleSettings.begin(), config->ActiveLocaleSettings.end(),
                      [&](const auto& entry) { return entry.first == name; });
      if (!listed && flag.is_boolean())
        config->ActiveLocaleSettings.emplace_back(name, flag.get<bool>());
    }
  }
  if (auto it = asset.find("SpecialFonts"); it != asset.end() && it->is_object())
    for (const auto& [code, value] : it->items())
      if (auto font = Font(value)) config->SpecialFonts[code] = *font;
  if (auto it = asset.find("Md5Hashes"); it != asset.end() && it->is_object())
    for (const auto& [code, value] : it->items())
      if (value.is_string()) config->Md5Hashes[code] = value.get<std::string>();
  if (auto it = asset.find("DefaultFont"); it != asset.end()) config->DefaultFont = Font(*it);
  if (auto it = asset.find("DefaultLanguageCode"); it != asset.end() && it->is_string())
    config->DefaultLanguageCode = it->get<std::string>();
  if (auto it = asset.find("CheckLanguageChangeAtFocusLoss"); it != asset.end() && it->is_boolean())
    config->CheckLanguageChangeAtFocusLoss = it->get<bool>();
  return config;
}

// Replaces the whole object, validationError included, so locale pointers obtained earlier become
// invalid.
void LanguageConfig::Deserialize(const json& asset) {
  std::vector<std::string> problems;
  *this = std::move(*FromJson(asset, &problems));
  for (const std::string& problem : problems) engine::Log::Warning("LanguageConfig: " + problem);
}

// The first flag with the locale's name decides, and a locale without a flag is not offered. The
// result holds copies, so it stays valid when the settings change.
std::vector<LanguageConfig::Locale> LanguageConfig::ActiveLocales() const {
  std::vector<Locale> active;
  for (const Locale& locale : locales)
    for (const auto& [name, flag] : ActiveLocaleSettings)
      if (name == locale.name) {
        if (flag) active.push_back(locale);
        break;
      }
  return active;
}

bool LanguageConfig::IsActive(const std::string& code) const {
  for (const Locale& locale : ActiveLocales())
    if (locale.code == code) return true;
  return false;
}

// Searches all configured locales, offered or not, by exact and case-sensitive match. Null means
// the code is unknown.
const LanguageConfig::Locale* LanguageConfig::GetLocale(const std::string& code) const {
  for (const Locale& locale : locales)
    if (locale.code == code) return &locale;
  return nullptr;
}

const LanguageConfig::Locale* LanguageConfig::GetLocaleByName(const std::string& name) const {
  for (const Locale& locale : locales)
    if (locale.name == name) return &locale;
  return nullptr;
}

std::optional<std::string> LanguageConfig::GetLanguageNameByCode(const std::string& code) const {
  if (const Locale* locale = GetLocale(code)) return locale->name;
  return std::nullopt;
}

// The rfind call tests for the prefix "zh". "zh-hans" becomes "zh" if that is offered; "zh-hant"
// becomes "zh-TW" but does not fall back to "zh", so without an offered "zh-TW" it gives false and
// the default code. That default is not checked for being offered.
std::pair<bool, std::string> LanguageConfig::TryConvertLanguageCode(const std::string& code) const {
  if (IsActive(code)) return {true, code};
  if (code.rfind("zh", 0) == 0) {
    std::string candidate = code == "zh-hant" ? "zh-TW" : "zh";
    if (IsActive(candidate)) return {true, candidate};
  }
  return {false, DefaultLanguageCode};
}

// Touches only the flag list, where the new name starts as not offered; an existing flag is left
// as it is.
void LanguageConfig::AddLocale(const Locale& locale) {
  for (const auto& entry : ActiveLocaleSettings)
    if (entry.first == locale.name) return;
  ActiveLocaleSettings.emplace_back(locale.name, false);
}

// Takes away the flag and leaves the locale itself in locales, so GetLocale still finds it
// although it is no longer offered.
bool LanguageConfig::RemoveLocale(const Locale& locale) {
  auto it = std::find_if(ActiveLocaleSettings.begin(), ActiveLocaleSettings.end(),
                         [&](const auto& entry) { return entry.first == locale.name; });
  if (it == ActiveLocaleSettings.end()) return false;
  ActiveLocaleSettings.erase(it);
  return true;
}

std::vector<std::pair<std::string, std::string>> LanguageConfig::GetLanguageNames() const {
  std::vector<std::pair<std::string, std::string>> choices;
  for (const Locale& locale : locales) choices.emplace_back(locale.name, locale.name);
  return choices;
}

std::vector<std::pair<std::string, std::string>> LanguageConfig::GetLanguageCodes() const {
  std::vector<std::pair<std::string, std::string>> choices;
  for (const Locale& locale : locales) choices.emplace_back(locale.name, locale.code);
  return choices;
}

// The three checks are independent, so one key can collect up to three messages. An unknown code
// has no locale and therefore counts as not listed.
std::vector<std::string> LanguageConfig::ValidateSpecialFonts(
    const std::string& code, const std::optional<SerializedFontData>& font) const {
  std::vector<std::string> messages;
  const Locale* locale = GetLocale(code);
  bool listed = locale && std::any_of(ActiveLocaleSettings.begin(), ActiveLocaleSettings.end(),
                                      [&](const auto& e) { return e.first == locale->name; });
  if (!listed)
    messages.push_back("SpecialFont Key '" + code + "' is not present in ActiveLocale Keys");
  if (code == DefaultLanguageCode)
    messages.push_back("SpecialFont Key '" + code + "' is the same as the Default Language.");
  if (!font || !font->Usable())
    messages.push_back("NullReferenceException: '" + code + "' input has null font data.");
  return messages;
}

// Font problems and a missing default locale each end the run early, leaving the flags untouched.
// Only then is the flag list rebuilt: names without a locale disappear, new ones start as not
// offered, and the default is switched on.
void LanguageConfig::Validate() {
  std::vector<std::string> messages;
  for (const auto& [code, font] : SpecialFonts)
    for (std::string& message : ValidateSpecialFonts(code, font))
      messages.push_back(std::move(message));
  if (!messages.empty()) {
    validationError.clear();
    for (size_t i = 0; i < messages.size(); ++i) validationError += (i ? "\n" : "") + messages[i];
    return;
  }
  if (!GetLocale(DefaultLanguageCode)) {
    validationError = "Default Language Does Not Exist!";
    return;
  }
  validationError.clear();

  std::vector<std::pair<std::string, bool>> rebuilt;
  for (const Locale& locale : locales) {
    if (locale.name.empty()) {
      engine::Log::Error(
          "Locales contain null element, this is not allowed, consider removing them manually.");
      continue;
    }
    // The first of several locales with the same name gets the flag entry; later ones are logged
    // and passed over, keeping names unique in the list.
    if (std::any_of(rebuilt.begin(), rebuilt.end(),
                    [&](const auto& e) { return e.first == locale.name; })) {
      engine::Log::Error(locale.name +
                         " has already been added, there are duplicate elements inside locales.");
      continue;
    }
    bool flag = false;
    for (const auto& [name, old] : ActiveLocaleSettings)
      if (name == locale.name) flag = old;
    rebuilt.emplace_back(locale.name, flag);
  }
  // Replaced only after the loop, which still reads the old flags to carry them over.
  ActiveLocaleSettings = std::move(rebuilt);

  // Cannot be null here, because the check above returned when the default code had no locale.
  const Locale* defaultLocale = GetLocale(DefaultLanguageCode);
  for (auto& [name, flag] : ActiveLocaleSettings)
    if (name == defaultLocale->name && !flag) {
      engine::Log::Warning("Default Language Set to Active.");
      flag = true;
    }
}

}  // namespace CorvellaGames::Localization::Scriptables
