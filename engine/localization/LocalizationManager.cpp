/*
 * Loads the term tables on first use and answers lookups from the table of the current language,
 * which is kept as an index into the list. Every reader goes through Loaded(), which fills the
 * list once; Reload fills it again and picks the index anew. A change of language moves only the
 * index and then raises the event.
 */
#include "engine/localization/LocalizationManager.h"

#include "engine/Log.h"
#include "engine/resources/Resources.h"

namespace engine::localization {
namespace {

struct State {
  bool loaded = false;
  std::vector<TermTable> tables;  // file-name order
  // Below tables.size() whenever there are tables; LoadTables and SetCurrentLanguage keep it so.
  size_t current = 0;             // index into tables when not empty
  Event<> languageChanged;
};

State& S() {
  static State state;
  return state;
}

size_t IndexOf(const State& s, std::string_view nameOrCode) {
  for (size_t i = 0; i < s.tables.size(); ++i)
    if (s.tables[i].code == nameOrCode || s.tables[i].name == nameOrCode) return i;
  // The size stands for "not found", which also holds for an empty list.
  return s.tables.size();
}

void LoadTables(State& s) {
  // Remembered by code and copied before the clear, since a language's index can shift when files
  // are added or removed.
  std::string previous = s.loaded && !s.tables.empty() ? s.tables[s.current].code : "";
  s.tables.clear();
  // Set even if no table turns up, so an empty folder is not searched again at each call; only
  // Reload tries again.
  s.loaded = true;
  for (const TextAsset& asset : Resources::LoadAllTexts(LocalizationManager::kFolder)) {
    std::vector<std::string> problems;
    std::optional<TermTable> table = TermTable::FromJsonText(asset.text, asset.path, &problems);
    // Problems are logged even when a usable table came out of the file.
    for (const std::string& problem : problems) Log::Error("Localization: " + problem);
    if (!table) continue;
    if (IndexOf(s, table->code) != s.tables.size()) {
      Log::Error("Localization: \"" + asset.path + "\": language \"" + table->code +
                 "\" already has a table; this one is left out");
      continue;
    }
    s.tables.push_back(std::move(*table));
  }
  if (s.tables.empty()) Log::Warning("Localization: no term tables in \"Localization/\"");
  // Tries the former language, then the default, then the first table. With tables de, en and a
  // former fr that is gone, the index becomes 1; without en it becomes 0.
  s.current = IndexOf(s, previous);
  if (s.current == s.tables.size())
    s.current = IndexOf(s, LocalizationManager::kDefaultLanguageCode);
  if (s.current == s.tables.size()) s.current = 0;
}

State& Loaded() {
  State& s = S();
  if (!s.loaded) LoadTables(s);
  return s;
}

}  // namespace

void LocalizationManager::Reload() {
  // Raises no LanguageChanged, even if the current language had to change. Subscribers stay, but
  // pointers from FindTable are no longer valid afterwards.
  LoadTables(S());
}

std::vector<std::string> LocalizationManager::Languages() {
  std::vector<std::string> names;
  for (const TermTable& t : Loaded().tables) names.push_back(t.name);
  return names;
}

std::vector<std::string> LocalizationManager::LanguageCodes() {
  std::vector<std::string> codes;
  for (const TermTable& t : Loaded().tables) codes.push_back(t.code);
  return codes;
}

std::string LocalizationManager::CurrentLanguage() {
  State& s = Loaded();
  return s.tables.empty() ? "" : s.tables[s.current].name;
}

std::string LocalizationManager::CurrentLanguageCode() {
  State& s = Loaded();
  return s.tables.empty() ? "" : s.tables[s.current].code;
}

bool LocalizationManager::SetCurrentLanguage(std::string_view nameOrCode) {
  State& s = Loaded();
  size_t index = IndexOf(s, nameOrCode);
  if (index == s.tables.size()) {
    Log::Warning("Localization: no term table for the language \"" + std::string(nameOrCode) +
                 "\"");
    return false;
  }
  // Choosing the current language again, by name or by code, succeeds without raising the event.
  if (index == s.current) return true;
  // Set before the event, so handlers already read the new language.
  s.current = index;
  s.languageChanged.Raise();
  return true;
}

std::optional<std::string> LocalizationManager::TryGetTranslation(std::string_view term) {
  State& s = Loaded();
  if (s.tables.empty()) return std::nullopt;
  const std::string* text = s.tables[s.current].Find(term);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<std::string> LocalizationManager::TryGetTranslation(std::string_view term,
                                                                  std::string_view languageCode) {
  // Matches the code only, not the name, and does not fall back to the current language.
  const TermTable* table = FindTable(languageCode);
  const std::string* text = table ? table->Find(term) : nullptr;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

const TermTable* LocalizationManager::FindTable(std::string_view languageCode) {
  State& s = Loaded();
  for (const TermTable& t : s.tables)
    if (t.code == languageCode) return &t;
  return nullptr;
}

bool LocalizationManager::CheckForTermSourceUpdate(bool /*force*/, bool /*justCheck*/) {
  return false;
}

Event<>& LocalizationManager::LanguageChanged() {
  // Uses S() rather than Loaded(), so subscribing does not load the tables.
  return S().languageChanged;
}

}  // namespace engine::localization
