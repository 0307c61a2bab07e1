/*
 * Turns the two lookups' JSON answers into an Area. The base class parses the body, json.get finds
 * the from_json overload here by argument-dependent lookup and fills the payload record, then
 * EvaluateData maps it. What these functions throw is caught in the base, logged and answered with
 * Safe.
 */
#include <nlohmann/json.hpp>

#include "services/consent/lookup/GoogleRegulationLookupService.h"
#include "services/consent/lookup/UserLookupRegulationLookupService.h"

namespace CorvellaGames::DataUsageConsent {
namespace {

// Members of the wrong kind are a broken payload (the caller logs it and answers Safe);
// missing members keep their defaults.
template <class V>
void ReadMember(const nlohmann::json& json, const char* name, V& out) {
  auto it = json.find(name);
  // An explicit null counts as missing; get would throw on it.
  if (it != json.end() && !it->is_null()) out = it->template get<V>();
}

}  // namespace

void from_json(const nlohmann::json& json, UserLookupInfo& info) {
  // find on a non-object returns end(), so without this check a body of [] would pass as an empty
  // record and give Safe with no error logged.
  if (!json.is_object()) throw std::invalid_argument("user lookup answer is not a JSON object");
  ReadMember(json, "identifier", info.identifier);
  ReadMember(json, "country", info.country);
  ReadMember(json, "region", info.region);
  ReadMember(json, "ageGateLimit", info.ageGateLimit);
}

void from_json(const nlohmann::json& json, EEAInfo& info) {
  if (!json.is_object()) throw std::invalid_argument("pubvendors answer is not a JSON object");
  auto it = json.find("is_request_in_eea_or_unknown");
  if (it != json.end() && !it->is_null()) info.is_request_in_eea_or_unknown = it->get<bool>();
}

Area UserLookupRegulationLookupService::EvaluateData() const {
  if (!ParsedData || ParsedData->identifier.empty()) return Area::Safe;
  if (ParsedData->identifier == "gdpr") return Area::EuropeEconomicArea;
  if (ParsedData->identifier == "ccpa") return Area::California;
  return Area::Safe;
}

Area GoogleRegulationLookupService::EvaluateData() const {
  if (!ParsedData) return Area::Safe;
  // A missing or null flag gives Safe.
  return ParsedData->is_request_in_eea_or_unknown.value_or(false) ? Area::EuropeEconomicArea
                                                                  : Area::Safe;
}

}  // namespace CorvellaGames::DataUsageConsent
