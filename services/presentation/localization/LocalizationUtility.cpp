/*
 * Builds the paths of language files, reads and writes the module's values in engine::Preferences,
 * and repairs placeholders in translated texts. File paths go through the two folder functions,
 * which look at the TestFolders override at each call, so changing it takes effect at once. The
 * language tests and the numeral fix ask Glossara for the active code when called, so their
 * answers follow a language switch.
 */
#include "services/presentation/localization/LocalizationUtility.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "framework/utilities/CompositeFormat.h"
#include "services/presentation/localization/Glossara.h"
#include "services/presentation/localization/LanguageConfig.h"

namespace CorvellaGames::Localization::Utility {
namespace {

// An empty field means no override, so one folder can be redirected while the other keeps its
// default.
struct Folders {
  std::string local;
  std::string persistent;
};

Folders& TestFolders() {
  static Folders folders;
  return folders;
}

// The code is part of the key, so languages do not share a record: "en" gives
// "PrefLangImported_en".
std::string HashKey(const std::string& languageCode) {
  return Kitsmith::Utilities::CompositeFormat::Format(LocalizationUtility::PrefLangImported,
                                                      {languageCode});
}

// from must not be empty: an empty text is found at every position and the loop would not end. The
// search resumes after the inserted text, so a replacement is not scanned again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string LocalizationUtility::LocalLanguagesFolder() {
  if (!TestFolders().local.empty()) return TestFolders().local;
  return engine::Resources::PackagedPath("Languages");
}

std::string LocalizationUtility::PersistentLanguagesFolder() {
  if (!TestFolders().persistent.empty()) return TestFolders().persistent;
  return engine::Application::PersistentDataPath() + "/Languages";
}

std::string LocalizationUtility::LocalLanguageFilePath(const std::string& languageCode) {
  return LocalLanguagesFolder() + "/" + languageCode + ".txt";
}

std::string LocalizationUtility::PersistentLanguageFilePath(const std::string& languageCode) {
  return PersistentLanguagesFolder() + "/" + languageCode + ".txt";
}

void LocalizationUtility::SetFoldersForTesting(std::string localFolder,
                                               std::string persistentFolder) {
  TestFolders() = {std::move(localFolder), std::move(persistentFolder)};
}

bool LocalizationUtility::IsFirstLangInitialization() {
  return engine::Preferences::HasKey(PrefFirstLangInitialization);
}

void LocalizationUtility::SetFirstLangInitialization() {
  engine::Preferences::SetInt(PrefFirstLangInitialization, 1);
}

// hash is overwritten in either case; a false result leaves it empty.
bool LocalizationUtility::TryGetHash(const std::string& languageCode, std::string& hash) {
  hash = engine::Preferences::GetString(HashKey(languageCode), "");
  return !hash.empty();
}

void LocalizationUtility::SetHash(const std::string& languageCode, const std::string& hash) {
  engine::Preferences::SetString(HashKey(languageCode), hash);
}

std::optional<std::string> LocalizationUtility::StoredActiveLanguage() {
  if (!engine::Preferences::HasKey(PrefActiveLanguage)) return std::nullopt;
  return engine::Preferences::GetString(PrefActiveLanguage);
}

void LocalizationUtility::SetStoredActiveLanguage(const std::string& code) {
  engine::Preferences::SetString(PrefActiveLanguage, code);
}

std::optional<std::string> LocalizationUtility::StoredSystemLanguage() {
  if (!engine::Preferences::HasKey(PrefSystemLanguage)) return std::nullopt;
  return engine::Preferences::GetString(PrefSystemLanguage);
}

void LocalizationUtility::SetStoredSystemLanguage(const std::string& code) {
  engine::Preferences::SetString(PrefSystemLanguage, code);
}

// create_directories also returns false when the folder already exists, so its result is ignored
// and is_directory decides. The error_code overloads report a failure without throwing; a plain
// file of that name gives false.
bool LocalizationUtility::CheckRootDirectory() {
  std::error_code error;
  std::filesystem::create_directories(PersistentLanguagesFolder(), error);
  return std::filesystem::is_directory(PersistentLanguagesFolder(), error);
}

// Only a digit alone between braces is matched. With degree 1, "{١} {٠} {٢}" becomes "{1} {0}
// {٢}".
void LocalizationUtility::FixFormattedNumeralsInRtl(std::string& text, int degree) {
  const std::string& code = Glossara::ActiveLanguageCode();
  if (code != "ar" && code != "ur") return;
  ReplaceAll(text, "{\xD9\xA0}", "{0}");
  if (degree >= 1) ReplaceAll(text, "{\xD9\xA1}", "{1}");
  if (degree >= 2) ReplaceAll(text, "{\xD9\xA2}", "{2}");
}

bool LocalizationUtility::IsRtlLanguage() {
  const auto& rtl = Scriptables::LanguageConfig::RTLLangugages;
  return std::find(rtl.begin(), rtl.end(), Glossara::ActiveLanguageCode()) != rtl.end();
}

bool LocalizationUtility::IsChinese() {
  // rfind from position 0 can match only at the start: "zh-TW" passes, plain "zh" does not.
  return Glossara::ActiveLanguageCode().rfind("zh-", 0) == 0;
}

}  // namespace CorvellaGames::Localization::Utility
