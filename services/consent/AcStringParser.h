// Reads Google's Additional Consent string: "version~consented ids~dv.disclosed ids", ids
// separated by full stops (a two-part form carries only the disclosed list). Pure function;
// a malformed string gives ok false and the error text the consent module logs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CorvellaGames::DataUsageConsent {

struct AcStringParseResult {
  bool ok = false;
  std::string error;
  std::string version;
  std::vector<std::string> consentedIds;  // as written
  std::vector<std::string> disclosedIds;  // as written
  std::vector<uint64_t> atpIds;           // each consented id that is a number, once, in order
  std::vector<std::string> DisclosedNotConsented() const;
};

class AcStringParser {
 public:
  static constexpr const char* kFormatError = "The AC string is not in the expected format.";
  static AcStringParseResult Parse(std::string_view acString);
};

}  // namespace CorvellaGames::DataUsageConsent
