// File helpers of the localization module: the MD5 by which a language file's copy is kept up
// to date, and the reader of tab-separated sheets (a header of language names, then one key per
// row) that fills the data stores. Main thread (Parse reads the language settings).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CorvellaGames::Localization::Utility {

// key -> (language code -> text)
using SheetData = std::map<std::string, std::map<std::string, std::string>>;

class DataUtility {
 public:
  // MD5 of the file's bytes as 32 lowercase hex digits; empty when the file cannot be read.
  static std::string Md5(const std::string& absolutePath);
  static std::string Md5OfBytes(std::string_view bytes);

  // Reads the sheet at path into output (which keeps what it held: sheets add up). The header's
  // language names are matched against the active locales, or all locales, of the language
  // settings. Problems go to the engine's error log; a file that cannot be read is logged too.
  static void Parse(const std::string& path, char separator, bool onlyActiveLanguages,
                    SheetData& output);

  // The same over a sheet's text, with the candidate languages as (English name, code).
  static void ParseSheet(std::string_view content, char separator,
                         const std::vector<std::pair<std::string, std::string>>& candidates,
                         SheetData& output);
};

}  // namespace CorvellaGames::Localization::Utility
