/*
 * Lists a text table's keys and fills the table from a comma-separated list of sheet paths,
 * handing each sheet to DataUtility.
 */
#include "services/presentation/localization/DataStore.h"

namespace CorvellaGames::Localization::Scriptables {

std::vector<std::string> BaseDataStore::KeyValuesFunction() const {
  std::vector<std::string> keys;
  keys.reserve(Data.size());
  for (const auto& [key, row] : Data) keys.push_back(key);
  return keys;  // the table is ordered by key already
}

void RawDataStore::Import() {
  std::vector<std::string> paths;
  size_t start = 0;
  while (start <= importPaths.size()) {
    size_t comma = importPaths.find(',', start);
    // Empty parts are skipped: "a.tsv,,b.tsv" gives two paths.
    std::string part =
        importPaths.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!part.empty()) paths.push_back(part);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (paths.empty()) return;
  // Cleared once, before the loop, so the sheets add up; for a key in two sheets the earlier sheet
  // wins.
  Data.clear();
  for (const std::string& path : paths) Utility::DataUtility::Parse(path, '\t', false, Data);
}

}  // namespace CorvellaGames::Localization::Scriptables
