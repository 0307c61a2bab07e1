// The game's localization package: the term tables of every language found in the resource
// folder "Localization/" (one file per language), the current language, and the translation
// of a term in it. The tables load on first use; Reload reads them again (after the data
// folder changed). English ("en") is the language at start when its table exists, else the
// first table by file name. Main thread only; LanguageChanged is raised on it, after the change.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/localization/TermTable.h"

namespace engine::localization {

class LocalizationManager {
 public:
  static constexpr std::string_view kFolder = "Localization/";
  static constexpr std::string_view kDefaultLanguageCode = "en";

  // Reads every table again; the current language stays when it still has a table.
  static void Reload();

  // The languages with a table, by name ("English", ...), in file-name order.
  static std::vector<std::string> Languages();
  static std::vector<std::string> LanguageCodes();
  // Name and code of the current language; empty when there is no table at all.
  static std::string CurrentLanguage();
  static std::string CurrentLanguageCode();
  // Makes the language with this name or code current and raises LanguageChanged when it
  // changed. False (nothing changes) for a language without a table.
  static bool SetCurrentLanguage(std::string_view nameOrCode);

  // The term's translation in the current language, or absent when its table lacks the term.
  static std::optional<std::string> TryGetTranslation(std::string_view term);
  // The term's translation in a given language (by code), or absent.
  static std::optional<std::string> TryGetTranslation(std::string_view term,
                                                      std::string_view languageCode);
  static const TermTable* FindTable(std::string_view languageCode);

  // Asks the first term source for an online update. The game's tables are packaged with it
  // and have no online sheet, so the answer is always that there is none (false).
  static bool CheckForTermSourceUpdate(bool force, bool justCheck);

  static Event<>& LanguageChanged();
};

}  // namespace engine::localization
