// The record of an IAB TCF version 2 consent string ("TC string"): the core segment with its
// purpose and vendor signals, and the vendors-disclosed segment when the string carries one.
// Plain values; TcStringDecoder fills them, TcStringEncoder writes them back to text.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform::iabtcf {

// Restriction types of the core segment's publisher restrictions.
enum class RestrictionType : uint8_t {
  NotAllowed = 0,
  RequireConsent = 1,
  RequireLegitimateInterest = 2,
  Undefined = 3
};

struct PublisherRestriction {
  int purposeId = 0;
  RestrictionType restrictionType = RestrictionType::NotAllowed;
  std::set<int> vendorIds;
  bool operator==(const PublisherRestriction&) const = default;
};

struct CoreSegment {
  int version = 2;
  int64_t createdDeciseconds = 0;  // tenths of a second since the Unix epoch
  int64_t lastUpdatedDeciseconds = 0;
  int cmpId = 0;
  int cmpVersion = 0;
  int consentScreen = 0;
  std::string consentLanguage = "EN";  // two letters A-Z
  int vendorListVersion = 0;
  int policyVersion = 4;
  bool isServiceSpecific = false;
  bool useNonStandardTexts = false;
  std::set<int> specialFeatureOptIns;        // 1..12
  std::set<int> purposeConsents;             // 1..24
  std::set<int> purposeLegitimateInterests;  // 1..24
  bool purposeOneTreatment = false;
  std::string publisherCountryCode = "AA";
  std::set<int> vendorConsents;
  std::set<int> vendorLegitimateInterests;
  std::vector<PublisherRestriction> publisherRestrictions;
  bool operator==(const CoreSegment&) const = default;
};

struct TcString {
  CoreSegment core;
  bool hasVendorsDisclosed = false;
  std::set<int> vendorsDisclosed;
  bool operator==(const TcString&) const = default;
};

// The record as JSON, for logs and debug pages.
nlohmann::json ToJson(const TcString& tcString);

}  // namespace platform::iabtcf
