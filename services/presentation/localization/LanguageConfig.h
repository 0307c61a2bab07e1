// The localization module's settings asset ("Config/LanguageConfig"): the configured locales
// and which of them are offered, the right-to-left languages, the special fonts, the MD5 of each
// language file and the fallback language. Also converts a device language code to an offered
// one and validates itself when edited. Main thread.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/presentation/localization/Locale.h"
#include "services/presentation/localization/SerializedFontData.h"

namespace CorvellaGames::Localization::Scriptables {

class LanguageConfig {
 public:
  using Locale = Models::Locale;
  using SerializedFontData = Models::SerializedFontData;

  static const std::vector<std::string> RTLLangugages;  // "ar", "he", "ur"

  std::vector<Locale> locales;
  // English name -> offered, in the order of locales.
  std::vector<std::pair<std::string, bool>> ActiveLocaleSettings;
  std::map<std::string, SerializedFontData> SpecialFonts;
  std::map<std::string, std::string> Md5Hashes;
  std::optional<SerializedFontData> DefaultFont;
  std::string DefaultLanguageCode = "en";
  std::string validationError;
  bool CheckLanguageChangeAtFocusLoss = false;

  // Reads the asset's JSON; a malformed field keeps its default and is reported in problems.
  static std::unique_ptr<LanguageConfig> FromJson(const nlohmann::json& asset,
                                                  std::vector<std::string>* problems = nullptr);
  // The settings loader's entry; problems go to the engine's warning channel.
  void Deserialize(const nlohmann::json& asset);

  const std::vector<Locale>& Locales() const { return locales; }
  // The locales marked offered, in list order.
  std::vector<Locale> ActiveLocales() const;
  bool IsActive(const std::string& code) const;

  const Locale* GetLocale(const std::string& code) const;
  const Locale* GetLocaleByName(const std::string& name) const;
  std::optional<std::string> GetLanguageNameByCode(const std::string& code) const;

  // An offered locale for a device code: the code itself, or for Chinese "zh-TW" (from
  // "zh-hant") or "zh"; else not found with DefaultLanguageCode.
  std::pair<bool, std::string> TryConvertLanguageCode(const std::string& code) const;

  // Locales-provider side.
  void AddLocale(const Locale& locale);
  bool RemoveLocale(const Locale& locale);

  // Authoring support.
  std::vector<std::pair<std::string, std::string>> GetLanguageNames() const;  // (label, name)
  std::vector<std::pair<std::string, std::string>> GetLanguageCodes() const;  // (label, code)
  std::vector<std::string> ValidateSpecialFonts(
      const std::string& code, const std::optional<SerializedFontData>& font) const;
  // Runs the checks made whenever the asset is edited (sets validationError, rebuilds
  // ActiveLocaleSettings); messages go to the engine's log.
  void Validate();
};

}  // namespace CorvellaGames::Localization::Scriptables
