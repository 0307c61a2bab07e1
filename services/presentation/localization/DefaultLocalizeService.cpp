/*
 * Serves texts from a per-language file that is copied from the packaged files into a persistent
 * folder. LoadData compares the recorded hash with the one in the language settings, has
 * ImportLanguage renew the copy when needed, checks the bytes it read and parses them into the
 * translations that TryGet searches. The recorded hash is written only after a successful copy, so
 * an interrupted or failed import is repeated at the next load. Problems are logged, and a missing
 * file leaves the source with no texts.
 */
#include "services/presentation/localization/DefaultLocalizeService.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/storage/AtomicFile.h"
#include "framework/logging/LogExtensions.h"
#include "services/presentation/localization/DataUtility.h"
#include "services/presentation/localization/Glossara.h"
#include "services/presentation/localization/LanguageFileParser.h"
#include "services/presentation/localization/LocalizationUtility.h"

namespace CorvellaGames::Localization {
namespace {

using Utility::LanguageFileParser;
using Utility::LocalizationUtility;

bool ReadFile(const std::string& path, std::string& bytes, std::string& error) {
  // Binary mode keeps line ends as they are on disk; the MD5 is taken over these bytes and would
  // differ after a conversion.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Cannot read " + path;
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "Reading " + path + " failed";
    return false;
  }
  return true;
}

// Codes name files: one that could leave the languages folder is refused.
bool SafeCode(const std::string& code) {
  // "pt-BR" passes, while "../x" is refused for its slash and ".." for being a folder name.
  return !code.empty() && code.find_first_of("/\\") == std::string::npos && code != "." &&
         code != "..";
}

}  // namespace

void DefaultLocalizeService::ImportLanguage(const std::string& languageCode,
                                            const std::string& md5Hash) {
  if (!SafeCode(languageCode)) {
    engine::Log::Plain("Language code '" + engine::Log::Escape(languageCode) +
                       "' cannot name a language file.");
    return;
  }
  // The folder is seen to before the copy is written into it.
  LocalizationUtility::CheckRootDirectory();
  const std::string source = LocalizationUtility::LocalLanguageFilePath(languageCode);
  const std::string target = LocalizationUtility::PersistentLanguageFilePath(languageCode);
  std::string bytes, error;
  // The target is replaced only when the source was read, so an unreadable packaged file leaves
  // the existing copy alone.
  bool copied = ReadFile(source, bytes, error) && engine::AtomicFile::Replace(target, bytes, error);
  if (!copied) {
    engine::Log::Plain(error);
    // The recorded hash stands for a good copy; without one the next load tries again.
    return;
  }
  // This is the hash from the settings, not one computed from the copied bytes; LoadData does that
  // comparison itself.
  LocalizationUtility::SetHash(languageCode, md5Hash);
}

void DefaultLocalizeService::LoadData(const std::string& targetLanguageCode) {
  if (!SafeCode(targetLanguageCode)) {
    Utilities::Extensions::Warn(*this, "Language code '" + engine::Log::Escape(targetLanguageCode) +
                                           "' cannot name a language file.");
    // The former language's texts are dropped, so lookups give their fallbacks and not texts of
    // another language.
    translations.clear();
    SetIsBusy(false);
    return;
  }
  const Scriptables::LanguageConfig* config = Glossara::Config();
  // Stays empty when the settings hold no hash for the language; the comparison of the file's
  // bytes below is then skipped.
  std::string expected;
  if (config) {
    auto it = config->Md5Hashes.find(targetLanguageCode);
    if (it != config->Md5Hashes.end()) expected = it->second;
  }
  const std::string path = LocalizationUtility::PersistentLanguageFilePath(targetLanguageCode);
  std::string stored;
  bool hasHash = LocalizationUtility::TryGetHash(targetLanguageCode, stored);
  std::error_code ec;
  bool imported = false;
  // The copy is renewed when none was recorded, when the settings now carry another hash (an app
  // update with new texts, for example) or when the file is gone. The error_code form of exists
  // reports a failure as false instead of throwing.
  if (!hasHash || stored != expected || !std::filesystem::exists(path, ec)) {
    ImportLanguage(targetLanguageCode, expected);
    imported = true;
  }

  LocalizationUtility::CheckRootDirectory();
  // Emptied before reading, so a failed read cannot leave the former language's texts under the
  // new code.
  translations.clear();
  std::string bytes, error;
  bool read = ReadFile(path, bytes, error);
  // The recorded hash shows only what was once copied; the bytes themselves are checked here to
  // notice a damaged copy.
  if (read && !expected.empty() && Utility::DataUtility::Md5OfBytes(bytes) != expected) {
    // A copy cut short or changed since it was made: copy the packaged file again. A packaged
    // file that itself differs from the settings' hash is used as it is, with a warning.
    if (!imported) {
      // The imported flag limits a load to one import. If a fresh copy already mismatches, copying
      // the same packaged file again would change nothing.
      Utilities::Extensions::Warn(*this, "The copy " + path + " of language " + targetLanguageCode +
                                             " does not match its MD5; importing it again.");
      ImportLanguage(targetLanguageCode, expected);
      read = ReadFile(path, bytes, error);
    }
    // Computed anew because the bytes may come from the second import. A mismatch is only warned
    // about, and the texts are still parsed.
    if (read && Utility::DataUtility::Md5OfBytes(bytes) != expected) {
      Utilities::Extensions::Warn(*this,
                                  "The language file of " + targetLanguageCode +
                                      " does not match its MD5 in the language settings; run "
                                      "tools/update_language_hashes.py after editing it.");
    }
  }
  if (!read) {
    Utilities::Extensions::Warn(*this, "No language file for " + targetLanguageCode + ": " + error);
  } else {
    translations = LanguageFileParser::Parse(
        bytes, [this](LanguageFileParser::LineKind kind, std::string_view line) {
          using Kind = LanguageFileParser::LineKind;
          // The line comes from the file, so it is escaped before it goes into a log message.
          const std::string text = engine::Log::Escape(line);
          switch (kind) {
            case Kind::Empty:
              Utilities::Extensions::Warn(*this, "Empty translation: " + text);
              break;
            case Kind::EmptyKey:
              Utilities::Extensions::Warn(*this, "Translation without a key: " + text);
              break;
            case Kind::Unspaced:
              Utilities::Extensions::Warn(
                  *this, "Translation without one blank on each side of \"=\": " + text);
              break;
            case Kind::Duplicate:
              Utilities::Extensions::Warn(*this, "Duplicate key, the first text is kept: " + text);
              break;
            default:
              break;
          }
        });
  }
  // Reached after a failed read too, so a missing file does not leave the source busy.
  SetIsBusy(false);
}

bool DefaultLocalizeService::TryGet(const std::string& key, std::string& text) {
  // Only the loaded language is searched, with no second look in the default language; a miss
  // gives the caller's own fallback in Get.
  auto it = translations.find(key);
  if (it == translations.end()) return false;
  text = it->second;
  return true;
}

void DefaultLocalizeService::InvokeLanguageChangeWhenReady() {
  Glossara::InvokeLanguageChange();
}

}  // namespace CorvellaGames::Localization
