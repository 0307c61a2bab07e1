// One language's term table for the game's own texts: a language code and name and the
// translation of each term. Read from a JSON text resource in "Localization/":
//   {"code": "en", "name": "English", "terms": {"Bakerq1": "Sold stale bread ...", ...}}
// A plain value; any thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::localization {

struct TermTable {
  std::string code;  // "en"; the file name when the file gives none
  std::string name;  // "English"; the code when the file gives none
  std::map<std::string, std::string, std::less<>> terms;

  // The table in `text` (read from `file`, named in the problems). Absent when the text is not
  // a JSON object with a "terms" object; a term whose translation is not a string is left out
  // and named in *problems.
  static std::optional<TermTable> FromJsonText(std::string_view text, std::string_view file,
                                               std::vector<std::string>* problems = nullptr);

  const std::string* Find(std::string_view term) const;
};

}  // namespace engine::localization
