#include "services/presentation/localization/DefaultLocalizeService.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "framework/logging/LogExtensions.h"
#include "services/presentation/localization/Glossara.h"
#include "services/presentation/localization/LanguageFileParser.h"
#include "services/presentation/localization/LocalizationUtility.h"

namespace CorvellaGames::Localization {
namespace {

using Utility::LanguageFileParser;
using Utility::LocalizationUtility;

bool ReadFile(const std::string& path, std::string& bytes, std::string& error) {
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
  return !code.empty() && code.find_first_of("/\\") == std::string::npos && code != "." &&
         code != "..";
}

}  // namespace

void DefaultLocalizeService::ImportLanguage(const std::string& languageCode,
                                            const std::string& md5Hash) {
  if (!SafeCode(languageCode)) {
    engine::Log::Plain("Language code '" + languageCode + "' cannot name a language file.");
    return;
  }
  LocalizationUtility::CheckRootDirectory();
  const std::string source = LocalizationUtility::LocalLanguageFilePath(languageCode);
  const std::string target = LocalizationUtility::PersistentLanguageFilePath(languageCode);
  std::string bytes, error;
  bool copied = ReadFile(source, bytes, error);
  if (copied) {
    const std::string partial = target + ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    std::error_code ec;
    if (!out) {
      error = "Writing " + partial + " failed";
      copied = false;
    } else {
      std::filesystem::rename(partial, target, ec);
      if (ec) {
        error = "Replacing " + target + " failed: " + ec.message();
        copied = false;
      }
    }
    if (!copied) std::filesystem::remove(partial, ec);
  }
  if (!copied) {
    engine::Log::Plain(error);
    // The recorded hash stands for a good copy; without one the next load tries again.
    return;
  }
  LocalizationUtility::SetHash(languageCode, md5Hash);
}

void DefaultLocalizeService::LoadData(const std::string& targetLanguageCode) {
  if (!SafeCode(targetLanguageCode)) {
    Utilities::Extensions::Warn(
        *this, "Language code '" + targetLanguageCode + "' cannot name a language file.");
    translations.clear();
    SetIsBusy(false);
    return;
  }
  const Scriptables::LanguageConfig* config = Glossara::Config();
  std::string expected;
  if (config) {
    auto it = config->Md5Hashes.find(targetLanguageCode);
    if (it != config->Md5Hashes.end()) expected = it->second;
  }
  const std::string path = LocalizationUtility::PersistentLanguageFilePath(targetLanguageCode);
  std::string stored;
  bool hasHash = LocalizationUtility::TryGetHash(targetLanguageCode, stored);
  std::error_code ec;
  if (!hasHash || stored != expected || !std::filesystem::exists(path, ec))
    ImportLanguage(targetLanguageCode, expected);

  LocalizationUtility::CheckRootDirectory();
  translations.clear();
  std::string bytes, error;
  if (!ReadFile(path, bytes, error)) {
    Utilities::Extensions::Warn(*this, "No language file for " + targetLanguageCode + ": " + error);
  } else {
    translations = LanguageFileParser::Parse(
        bytes, [this](LanguageFileParser::LineKind kind, std::string_view line) {
          using Kind = LanguageFileParser::LineKind;
          std::string text(line);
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
  SetIsBusy(false);
}

bool DefaultLocalizeService::TryGet(const std::string& key, std::string& text) {
  auto it = translations.find(key);
  if (it == translations.end()) return false;
  text = it->second;
  return true;
}

void DefaultLocalizeService::InvokeLanguageChangeWhenReady() {
  Glossara::InvokeLanguageChange();
}

}  // namespace CorvellaGames::Localization
