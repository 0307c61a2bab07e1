// A regulation lookup over Google's publisher-vendor configuration endpoint, which tells
// whether the request comes from the EEA (or an unknown place). The host is a setting.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "services/consent/lookup/RegulationLookupServiceBase.h"

namespace CorvellaGames::DataUsageConsent {

struct EEAInfo {
  std::optional<bool> is_request_in_eea_or_unknown;
};

void from_json(const nlohmann::json& json, EEAInfo& info);

class GoogleRegulationLookupService : public RegulationLookupServiceBase<EEAInfo> {
 public:
  static constexpr const char* kPath = "/getconfig/pubvendors";
  std::string host;

  std::string URL() const override { return host + kPath; }
  Area EvaluateData() const override;
  std::string TypeName() const override { return "GoogleRegulationLookupService"; }
};

}  // namespace CorvellaGames::DataUsageConsent
