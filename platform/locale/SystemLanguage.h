// Stand-in for the phone's system language: read from the process's locale environment
// (LC_ALL, then LC_MESSAGES, then LANG, as POSIX orders them) unless a test (SetOverride) or
// the command line ("--language ar") says otherwise. Gives the language as an enumeration and as
// the locale code that the localization layer keys its languages by ("en", "ar", "zh-hans",
// "zh-hant"). Main thread; the override is process-wide and lasts until cleared.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::locale {

enum class DeviceLanguage {
  Unknown,
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Persian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Urdu,
  Vietnamese,
};

class SystemLanguage {
 public:
  // The override when one is set, else "--language", else the environment's locale.
  static DeviceLanguage Current();
  static void SetOverride(std::optional<DeviceLanguage> language);

  // "ar_EG.UTF-8", "zh_TW", "zh-Hant", "pt-BR", "de": the language named; Unknown for "C",
  // "POSIX", an empty or unrecognised name.
  static DeviceLanguage FromLocaleName(std::string_view localeName);
  // The locale code: ISO 639-1 ("en"), "zh" for plain Chinese, "zh-hans" and "zh-hant" for
  // the two scripts; empty for Unknown.
  static std::string Code(DeviceLanguage language);
  // The English name ("English", "ChineseTraditional").
  static std::string_view Name(DeviceLanguage language);
};

}  // namespace platform::locale
