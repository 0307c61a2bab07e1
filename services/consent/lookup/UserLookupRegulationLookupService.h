// The default regulation lookup: a privacy user-lookup service that names the regulation
// that applies at the caller's location ("gdpr", "ccpa", ...). The host is a setting.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "services/consent/lookup/RegulationLookupServiceBase.h"

namespace CorvellaGames::DataUsageConsent {

struct UserLookupInfo {
  std::string identifier;
  std::string country;
  std::string region;
  int ageGateLimit = 0;
};

void from_json(const nlohmann::json& json, UserLookupInfo& info);

class UserLookupRegulationLookupService : public RegulationLookupServiceBase<UserLookupInfo> {
 public:
  static constexpr const char* kPath = "/api/v1/user-lookup";
  std::string host;  // e.g. "https://privacy.example.com"

  std::string URL() const override { return host + kPath; }
  Area EvaluateData() const override;
  std::string TypeName() const override { return "UserLookupRegulationLookupService"; }
};

}  // namespace CorvellaGames::DataUsageConsent
