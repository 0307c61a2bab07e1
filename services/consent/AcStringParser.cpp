/*
 * Splits the consent string on tildes, then its id lists on full stops, and gathers the numeric
 * consented ids. Parse checks the shape before it fills any list, so a failed result carries only
 * its error text.
 */
#include "services/consent/AcStringParser.h"

#include <algorithm>
#include <charconv>

namespace CorvellaGames::DataUsageConsent {
namespace {

// Empty pieces are kept: "1..2" gives "1", "" and "2", and an empty text gives one empty piece, so
// the result is never empty.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.emplace_back(
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The whole text must be digits that fit 64 bits; "12a", "-1" and an overflowing number return
// false.
bool ReadUnsigned(const std::string& text, uint64_t& value) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::vector<std::string> AcStringParseResult::DisclosedNotConsented() const {
  std::vector<std::string> out;
  for (const auto& id : disclosedIds) {
    // Ids are compared as text, so "07" and "7" count as different here.
    if (std::find(consentedIds.begin(), consentedIds.end(), id) == consentedIds.end())
      out.push_back(id);
  }
  return out;
}

AcStringParseResult AcStringParser::Parse(std::string_view acString) {
  AcStringParseResult result;
  if (acString.empty()) {
    result.error = "ACString is null or empty";
    return result;
  }
  std::vector<std::string> parts = Split(acString, '~');
  // A third part must hold at least its "dv." prefix; a shorter one is as malformed as a
  // wrong count of parts (reading past it would fail).
  if (parts.size() < 2 || parts.size() > 3 || (parts.size() == 3 && parts[2].size() < 3)) {
    result.error = kFormatError;
    return result;
  }
  result.version = parts[0];
  if (parts.size() == 2) {
    if (parts[1].rfind("dv.", 0) == 0)
      result.disclosedIds = Split(std::string_view(parts[1]).substr(3), '.');
  } else {
    result.consentedIds = Split(parts[1], '.');
    result.disclosedIds = Split(std::string_view(parts[2]).substr(3), '.');
  }
  // Repeats are dropped by number: consented ids "7.07.x.9" give atpIds 7 and 9, while
  // consentedIds keeps all four texts.
  for (const auto& id : result.consentedIds) {
    uint64_t value = 0;
    if (ReadUnsigned(id, value) &&
        std::find(result.atpIds.begin(), result.atpIds.end(), value) == result.atpIds.end()) {
      result.atpIds.push_back(value);
    }
  }
  result.ok = true;
  return result;
}

}  // namespace CorvellaGames::DataUsageConsent
