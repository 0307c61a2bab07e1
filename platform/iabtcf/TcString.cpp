/*
 * Builds a JSON object from a consent record: the restrictions are gathered into an array first,
 * then placed with the other core fields under "core". Values are copied as they stand, so times
 * stay in tenths of a second.
 */
#include "platform/iabtcf/TcString.h"

#include <nlohmann/json.hpp>

namespace platform::iabtcf {

nlohmann::json ToJson(const TcString& tcString) {
  const CoreSegment& c = tcString.core;
  nlohmann::json restrictions = nlohmann::json::array();
  for (const auto& r : c.publisherRestrictions) {
    // The type goes out as its number, so RequireConsent appears as 1; the vendor set becomes an
    // ascending array.
    restrictions.push_back({{"purposeId", r.purposeId},
                            {"restrictionType", static_cast<int>(r.restrictionType)},
                            {"vendors", r.vendorIds}});
  }
  nlohmann::json core = {
      {"version", c.version},
      {"created", c.createdDeciseconds},
      {"lastUpdated", c.lastUpdatedDeciseconds},
      {"cmpId", c.cmpId},
      {"cmpVersion", c.cmpVersion},
      {"consentScreen", c.consentScreen},
      {"consentLanguage", c.consentLanguage},
      {"vendorListVersion", c.vendorListVersion},
      {"policyVersion", c.policyVersion},
      {"isServiceSpecific", c.isServiceSpecific},
      {"useNonStandardTexts", c.useNonStandardTexts},
      {"specialFeatureOptIns", c.specialFeatureOptIns},
      {"purposeConsents", c.purposeConsents},
      {"purposeLegitimateInterests", c.purposeLegitimateInterests},
      {"purposeOneTreatment", c.purposeOneTreatment},
      {"publisherCountryCode", c.publisherCountryCode},
      {"vendorConsents", c.vendorConsents},
      {"vendorLegitimateInterests", c.vendorLegitimateInterests},
      {"publisherRestrictions", restrictions},
  };
  nlohmann::json out = {{"core", core}};
  // A missing key means the record has no such segment, while an empty array means the segment was
  // there and named no vendor.
  if (tcString.hasVendorsDisclosed) out["vendorsDisclosed"] = tcString.vendorsDisclosed;
  return out;
}

}  // namespace platform::iabtcf
