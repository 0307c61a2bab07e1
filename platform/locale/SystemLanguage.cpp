/*
 * Works out which language the game treats as the device's and converts between locale names,
 * codes and display names. Current tries the override, then the command line, then the
 * environment, and hands the text it finds to FromLocaleName. That parser and the Code and Name
 * lookups scan one table from the top, so row order decides which code stands for a language that
 * has several. The override can change at run time, and a mutex guards it.
 */
#include "platform/locale/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>

#include "engine/app/Application.h"

namespace platform::locale {
namespace {

// The code is in lower case because FromLocaleName lowers its input before comparing. The rows
// zh-hans and zh-hant serve Code and Name only, since the parser settles Chinese before it scans
// the table.
struct Entry {
  DeviceLanguage language;
  const char* code;
  const char* name;
};

// Codes of one language first; a few old or alternative codes map to the same language.
constexpr Entry kEntries[] = {
    {DeviceLanguage::Afrikaans, "af", "Afrikaans"},
    {DeviceLanguage::Arabic, "ar", "Arabic"},
    {DeviceLanguage::Basque, "eu", "Basque"},
    {DeviceLanguage::Belarusian, "be", "Belarusian"},
    {DeviceLanguage::Bulgarian, "bg", "Bulgarian"},
    {DeviceLanguage::Catalan, "ca", "Catalan"},
    {DeviceLanguage::Chinese, "zh", "Chinese"},
    {DeviceLanguage::ChineseSimplified, "zh-hans", "ChineseSimplified"},
    {DeviceLanguage::ChineseTraditional, "zh-hant", "ChineseTraditional"},
    {DeviceLanguage::Czech, "cs", "Czech"},
    {DeviceLanguage::Danish, "da", "Danish"},
    {DeviceLanguage::Dutch, "nl", "Dutch"},
    {DeviceLanguage::English, "en", "English"},
    {DeviceLanguage::Estonian, "et", "Estonian"},
    {DeviceLanguage::Faroese, "fo", "Faroese"},
    {DeviceLanguage::Finnish, "fi", "Finnish"},
    {DeviceLanguage::French, "fr", "French"},
    {DeviceLanguage::German, "de", "German"},
    {DeviceLanguage::Greek, "el", "Greek"},
    {DeviceLanguage::Hebrew, "he", "Hebrew"},
    {DeviceLanguage::Hebrew, "iw", "Hebrew"},
    {DeviceLanguage::Hindi, "hi", "Hindi"},
    {DeviceLanguage::Hungarian, "hu", "Hungarian"},
    {DeviceLanguage::Icelandic, "is", "Icelandic"},
    {DeviceLanguage::Indonesian, "id", "Indonesian"},
    {DeviceLanguage::Indonesian, "in", "Indonesian"},
    {DeviceLanguage::Italian, "it", "Italian"},
    {DeviceLanguage::Japanese, "ja", "Japanese"},
    {DeviceLanguage::Korean, "ko", "Korean"},
    {DeviceLanguage::Latvian, "lv", "Latvian"},
    {DeviceLanguage::Lithuanian, "lt", "Lithuanian"},
    {DeviceLanguage::Norwegian, "no", "Norwegian"},
    {DeviceLanguage::Norwegian, "nb", "Norwegian"},
    {DeviceLanguage::Norwegian, "nn", "Norwegian"},
    {DeviceLanguage::Persian, "fa", "Persian"},
    {DeviceLanguage::Polish, "pl", "Polish"},
    {DeviceLanguage::Portuguese, "pt", "Portuguese"},
    {DeviceLanguage::Romanian, "ro", "Romanian"},
    {DeviceLanguage::Russian, "ru", "Russian"},
    {DeviceLanguage::SerboCroatian, "sh", "SerboCroatian"},
    {DeviceLanguage::SerboCroatian, "sr", "SerboCroatian"},
    {DeviceLanguage::SerboCroatian, "hr", "SerboCroatian"},
    {DeviceLanguage::SerboCroatian, "bs", "SerboCroatian"},
    {DeviceLanguage::Slovak, "sk", "Slovak"},
    {DeviceLanguage::Slovenian, "sl", "Slovenian"},
    {DeviceLanguage::Spanish, "es", "Spanish"},
    {DeviceLanguage::Swedish, "sv", "Swedish"},
    {DeviceLanguage::Thai, "th", "Thai"},
    {DeviceLanguage::Turkish, "tr", "Turkish"},
    {DeviceLanguage::Ukrainian, "uk", "Ukrainian"},
    {DeviceLanguage::Urdu, "ur", "Urdu"},
    {DeviceLanguage::Vietnamese, "vi", "Vietnamese"},
};

std::mutex gMutex;
// Empty means no override; an override of Unknown still counts and is returned as such.
std::optional<DeviceLanguage> gOverride;

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
  // hence the unsigned char parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

namespace {
// The comma expression registers the option's description during static initialization; the
// constant gives that call a place to run.
const bool kOptionDescribed =
    (engine::CommandLine::AddOption({"language", "CODE", "the phone's language, e.g. ar or zh-TW"}),
     true);
}  // namespace

DeviceLanguage SystemLanguage::Current() {
  {
    std::lock_guard lock(gMutex);
    if (gOverride) return *gOverride;
  }
  // "--language ar" plays the game as on a phone set to that language.
  if (auto language = engine::Application::Arguments().Value("language"))
    return FromLocaleName(*language);
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set and not empty decides, even if it maps to Unknown: with
    // LC_ALL=C and LANG=fr_FR the result is Unknown, not French.
    if (value && *value) return FromLocaleName(value);
  }
  return DeviceLanguage::Unknown;
}

void SystemLanguage::SetOverride(std::optional<DeviceLanguage> language) {
  std::lock_guard lock(gMutex);
  gOverride = language;
}

DeviceLanguage SystemLanguage::FromLocaleName(std::string_view localeName) {
  // Drop the encoding and modifier: "sr_RS.UTF-8@latin" -> "sr_RS".
  localeName = localeName.substr(0, localeName.find_first_of(".@"));
  std::string name = Lower(localeName);
  // Both separators are accepted: "zh-Hant-HK" becomes "zh_hant_hk", which splits into "zh" and
  // "hant_hk".
  std::replace(name.begin(), name.end(), '-', '_');
  std::string language = name.substr(0, name.find('_'));
  std::string rest = language.size() < name.size() ? name.substr(language.size() + 1) : "";
  if (language.empty() || language == "c" || language == "posix") return DeviceLanguage::Unknown;
  if (language == "zh") {
    // A script may be followed by a region, so it is searched for, while a region must be the
    // whole rest. The script thus beats the region: "zh_Hans_HK" is simplified although "zh_HK" is
    // traditional.
    if (rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo")
      return DeviceLanguage::ChineseTraditional;
    if (rest.find("hans") != std::string::npos || rest == "cn" || rest == "sg")
      return DeviceLanguage::ChineseSimplified;
    return DeviceLanguage::Chinese;
  }
  for (const Entry& entry : kEntries)
    if (language == entry.code) return entry.language;
  return DeviceLanguage::Unknown;
}

std::string SystemLanguage::Code(DeviceLanguage language) {
  // The first row of a language wins, so Hebrew gives "he" and not "iw"; Unknown has no row and
  // gives an empty string.
  for (const Entry& entry : kEntries)
    if (entry.language == language) return entry.code;
  return {};
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view SystemLanguage::Name(DeviceLanguage language) {
  for (const Entry& entry : kEntries)
    if (entry.language == language) return entry.name;
  return "Unknown";
}

}  // namespace platform::locale
