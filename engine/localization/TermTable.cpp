/*
 * Builds a term table from JSON text and looks terms up in it. A wrong overall shape rejects the
 * whole text, while a single bad term is reported and skipped, so the rest of the language stays
 * usable.
 */
#include "engine/localization/TermTable.h"

#include <nlohmann/json.hpp>

namespace engine::localization {

std::optional<TermTable> TermTable::FromJsonText(std::string_view text, std::string_view file,
                                                 std::vector<std::string>* problems) {
  auto problem = [&](const std::string& what) {
    if (problems) problems->push_back("\"" + std::string(file) + "\": " + what);
  };
  // With exceptions off, a syntax error yields a discarded value, which the next check catches.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) {
    problem("is not a JSON object");
    return std::nullopt;
  }
  auto terms = json.find("terms");
  if (terms == json.end() || !terms->is_object()) {
    problem("has no \"terms\" object");
    return std::nullopt;
  }
  TermTable table;
  // The fallback code is what follows the last slash: "Localization/en" gives "en". An extension
  // would stay in it.
  std::string fileName(file);
  if (size_t slash = fileName.find_last_of('/'); slash != std::string::npos)
    fileName = fileName.substr(slash + 1);
  auto code = json.find("code");
  table.code = code != json.end() && code->is_string() ? code->get<std::string>() : fileName;
  auto name = json.find("name");
  table.name = name != json.end() && name->is_string() ? name->get<std::string>() : table.code;
  for (auto it = terms->begin(); it != terms->end(); ++it) {
    if (!it.value().is_string()) {
      problem("term \"" + it.key() + "\" is not a string and is left out");
      continue;
    }
    table.terms.emplace(it.key(), it.value().get<std::string>());
  }
  return table;
}

// The pointer aims into the map, so it must not outlive the table or the entry. Null means the
// term is absent.
const std::string* TermTable::Find(std::string_view term) const {
  auto it = terms.find(term);
  return it == terms.end() ? nullptr : &it->second;
}

}  // namespace engine::localization
