// Text stores for screens that bring their own texts: a table key -> (language code -> text),
// fixed when the app is built. RawDataStore fills its table from tab-separated sheets (a header
// of language names, then one row per key). Main thread.
#pragma once

#include <string>
#include <vector>

#include "services/presentation/localization/DataUtility.h"

namespace CorvellaGames::Localization::Scriptables {

class BaseDataStore {
 public:
  virtual ~BaseDataStore() = default;
  Utility::SheetData Data;

  // The keys, sorted, as choices for authoring.
  std::vector<std::string> KeyValuesFunction() const;
  // Sheet exports belong to the authoring tools; they do nothing in the app.
  void ExportActiveLanguagesAsSheet() {}
  void ExportAsSheet(bool /*isOnlyActiveLanguages*/) {}
  void ExportAllLanguagesAsSheet() {}
};

class RawDataStore : public BaseDataStore {
 public:
  std::string importPaths;  // sheet paths separated by commas

  // Reads every sheet of importPaths, in order, into a new table (all locales, tab-separated);
  // nothing when no path is given.
  void Import();
  void Delete() { Data.clear(); }
};

}  // namespace CorvellaGames::Localization::Scriptables
