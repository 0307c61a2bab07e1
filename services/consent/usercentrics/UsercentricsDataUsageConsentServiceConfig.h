// Settings asset of the consent-management service
// ("Config/UsercentricsDataUsageConsentServiceConfig"): the SDK's settings and ruleset ids per
// platform, its options, and how long the service waits for the SDK's TC string before it gives up.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/usercentrics/UsercentricsTypes.h"
#include "services/consent/IDataUsageConsentService.h"

namespace CorvellaGames::DataUsageConsent {

class UsercentricsDataUsageConsentServiceConfig : public IDataUsageConsentServiceConfig {
 public:
  std::string settingsIdIos;
  std::string settingsIdAndroid;
  std::string rulesetIdIos;
  std::string rulesetIdAndroid;
  platform::usercentrics::UsercentricsOptions Options;
  // The SDK may never deliver the TC string; past this the start fails (ThirdParty).
  double tcStringTimeoutSeconds = 5.0;

  // The ids of the running platform: iOS ids on iOS and tvOS, Android ids on Android, none
  // elsewhere (the desktop build).
  std::string RulesetID() const;
  std::string SettingsID() const;

  void Deserialize(const nlohmann::json& json);
};

}  // namespace CorvellaGames::DataUsageConsent
