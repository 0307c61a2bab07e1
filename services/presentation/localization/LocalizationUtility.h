// Shared keys, folders and text fixes of the localization module: the stored preferences it
// keeps, where language files are read from (the app's read-only data) and copied to (the
// persistent data folder), the MD5 recorded for each copy, and the right-to-left helpers.
// Main thread.
#pragma once

#include <optional>
#include <string>

namespace CorvellaGames::Localization::Utility {

class LocalizationUtility {
 public:
  static constexpr const char* PrefActiveLanguage = "PrefActiveLanguage";
  static constexpr const char* PrefSystemLanguage = "PrefSystemLanguage";
  static constexpr const char* PrefLangImported = "PrefLangImported_{0}";
  static constexpr const char* PrefFirstLangInitialization = "PrefFirstLangInitialization";

  // The app's read-only data folder + "/Languages", and the persistent data folder's.
  static std::string LocalLanguagesFolder();
  static std::string PersistentLanguagesFolder();
  static std::string LocalLanguageFilePath(const std::string& languageCode);
  static std::string PersistentLanguageFilePath(const std::string& languageCode);
  // Tests point both folders elsewhere; empty texts restore the defaults.
  static void SetFoldersForTesting(std::string localFolder, std::string persistentFolder);

  static bool IsFirstLangInitialization();  // "PrefFirstLangInitialization" is stored
  static void SetFirstLangInitialization();

  // The hash recorded for the last copy; found only when not empty.
  static bool TryGetHash(const std::string& languageCode, std::string& hash);
  static void SetHash(const std::string& languageCode, const std::string& hash);

  static std::optional<std::string> StoredActiveLanguage();
  static void SetStoredActiveLanguage(const std::string& code);
  static std::optional<std::string> StoredSystemLanguage();
  static void SetStoredSystemLanguage(const std::string& code);

  // Makes the persistent languages folder when it is missing. False when it cannot be made.
  static bool CheckRootDirectory();

  // In Arabic and Urdu, translators' "{٠}", "{١}", "{٢}" (Arabic-Indic digits) become "{0}",
  // "{1}", "{2}" up to the given degree (0: only the first).
  static void FixFormattedNumeralsInRtl(std::string& text, int degree);

  static bool IsRtlLanguage();  // the active language reads right to left
  static bool IsChinese();      // the active language code begins with "zh-"
};

}  // namespace CorvellaGames::Localization::Utility
