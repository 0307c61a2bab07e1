// The Adjust back end's settings asset ("Config/AdjustAnalyticsServiceConfig"): the app token
// and the SDK's options, and the advertising partners whose data sharing follows a consent
// template. Loaded once; read on the main thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace CorvellaGames::TracelyModule {

enum class AdjustLogLevel {
  Verbose = 1,
  Debug = 2,
  Info = 3,
  Warn = 4,
  Error = 5,
  Assert = 6,
  Suppress = 7
};
enum class AdjustEnvironment { Sandbox = 0, Production = 1 };

class AdjustAnalyticsServiceConfig {
 public:
  std::string androidAppToken;
  std::string iosAppToken;
  bool deeplink = false;
  AdjustLogLevel LogLevel = AdjustLogLevel::Suppress;  // "AdjustLogLevel" in the asset
  AdjustEnvironment Environment = AdjustEnvironment::Production;
  bool sendInBackground = false;
  bool launchDeferredDeeplink = true;
  bool needsCost = false;
  bool coppaCompliant = false;
  bool linkMe = false;
  std::string defaultTracker;
  bool preinstallTracking = false;
  std::string preinstallFilePath;
  bool playStoreKidsApp = false;
  bool adServicesInfoReading = true;
  bool idfaInfoReading = true;
  bool skAdNetworkHandling = true;
  // Partner name to consent template id, in the asset's order.
  std::vector<std::pair<std::string, std::string>> partnerSharingDictonary = {
      {"apple_ads", "jpqM9Eh_AtJQpj"}, {"facebook", "zih2LTZ_z"},
      {"adwords", "J3_8Lirl-V"},       {"google_marketing_platform", "s-ODbWxNk"},
      {"snapchat", "CoQ5WMGAO"},       {"tencent", "fGYnJglhVEuwY7"},
      {"tiktok_san", "7-ldpQuj"},      {"twitter", "Nmw07OyffjF"},
      {"yahoo_gemini", "NCHCf7tev-Y"}, {"yahoo_japan_search", "nGeqcKWfRthzid"}};

  const std::string& AppToken() const { return androidAppToken; }
  void Deserialize(const nlohmann::json& json);
};

}  // namespace CorvellaGames::TracelyModule
