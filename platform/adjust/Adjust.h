// Stand-in for the Adjust attribution SDK: the start with its configuration and callbacks,
// events with revenue and callback parameters, ad revenue, measurement consent, third-party
// sharing, deep links, offline mode, pause and resume, the attribution and the device id
// ("adid"). Like the real SDK it answers (attribution, device id) on a thread of its own, after
// the call has returned and after the configured delay; it may be told never to answer the
// device id. Every call is recorded, and written to the analytics event log (sdk "Adjust").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace platform::adjust {

struct AdjustAttribution {
  std::string network, adgroup, campaign, creative, clickLabel, trackerName, trackerToken, costType;
  std::optional<double> costAmount;
  std::string costCurrency, fbInstallReferrer;
};

struct AdjustSettings {
  std::string adid = "5f1e2c3d4b5a69788796a5b4c3d2e1f0";
  bool answersAdid = true;  // false: GetAdid never calls back (the id is not known yet)
  // Reported through the attribution callback after a start; none: no attribution yet.
  std::optional<AdjustAttribution> attribution =
      AdjustAttribution{"Organic", "", "", "", "", "Organic", "abc123", "", std::nullopt, "", ""};
  // Game time before the SDK answers (SdkThread::PostAfter); 0: on the next frame.
  double answerDelaySeconds = 0;
};

enum class AdjustEnvironment { Sandbox = 0, Production = 1 };

struct AdjustConfig {
  std::string appToken;
  AdjustEnvironment environment = AdjustEnvironment::Production;
  bool allowSuppressLogLevel = false;
  int logLevel = 7;
  bool sendInBackground = false;
  bool launchDeferredDeeplink = true;
  std::string defaultTracker;
  bool needsCost = false;
  bool preinstallTracking = false;
  std::string preinstallFilePath;
  bool adServicesInfoReading = true;
  bool idfaInfoReading = true;
  bool coppaCompliant = false;
  bool playStoreKidsApp = false;
  bool linkMe = false;
  bool skAdNetworkHandling = true;
  std::string fbAppId;
  // Callbacks come on the SDK's thread.
  std::function<void(const AdjustAttribution&)> attributionChanged;
  std::function<void(const std::string& url)> deferredDeeplink;
  std::function<void(const std::string&message)> sessionSuccess, sessionFailure, eventSuccess,
      eventFailure;
};

struct AdjustEvent {
  explicit AdjustEvent(std::string eventToken) : token(std::move(eventToken)) {}
  void SetRevenue(double amount, const std::string& currency) { revenue = {amount, currency}; }
  void AddCallbackParameter(const std::string& key, const std::string& value) {
    callbackParameters.emplace_back(key, value);
  }
  std::string token;
  std::optional<std::pair<double, std::string>> revenue;
  std::vector<std::pair<std::string, std::string>> callbackParameters;
};

struct AdjustAdRevenue {
  explicit AdjustAdRevenue(std::string sourceName) : source(std::move(sourceName)) {}
  void SetRevenue(double amount, const std::string& currencyCode) {
    revenue = amount;
    currency = currencyCode;
  }
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string adRevenueNetwork, adRevenueUnit, adRevenuePlacement;
};

struct AdjustThirdPartySharing {
  void AddGranularOption(const std::string& partner, const std::string& key,
                         const std::string& value) {
    granularOptions.emplace_back(partner, key, value);
  }
  void AddPartnerSharingSetting(const std::string& partner, const std::string& key, bool value) {
    partnerSharingSettings.emplace_back(partner, key, value);
  }
  std::vector<std::tuple<std::string, std::string, std::string>> granularOptions;
  std::vector<std::tuple<std::string, std::string, bool>> partnerSharingSettings;
};

class Adjust {
 public:
  using AdidCallback = std::function<void(std::string adid)>;
  using AttributionCallback = std::function<void(const AdjustAttribution&)>;

  static void InitSdk(const AdjustConfig& config);
  static bool IsStarted();
  static void TrackEvent(const AdjustEvent& event);
  static void TrackAdRevenue(const AdjustAdRevenue& adRevenue);
  static void TrackMeasurementConsent(bool enabled);
  static void TrackThirdPartySharing(const AdjustThirdPartySharing& sharing);
  static void SetPushToken(const std::string& token);
  static void ProcessDeeplink(const std::string& url);
  static void SwitchToOfflineMode();
  static void SwitchBackToOnlineMode();
  static void OnPause();   // the Android layer's pause notice
  static void OnResume();  // the Android layer's resume notice
  // Calls back on the SDK's thread with the current attribution, once it has one.
  static void GetAttribution(AttributionCallback callback);
  // Calls back on the SDK's thread with the device id.
  static void GetAdid(AdidCallback callback);

  static AdjustSettings Settings();
  static void SetSettings(const AdjustSettings& settings);
  static std::vector<std::string> Calls();  // call names ("GetAdid", "TrackEvent"...), in order
  static std::vector<AdjustEvent> TrackedEvents();
  static std::vector<AdjustAdRevenue> TrackedAdRevenues();
  static std::vector<AdjustThirdPartySharing> TrackedSharing();
  static std::vector<bool> MeasurementConsents();
  static std::optional<AdjustConfig> StartConfig();
  static bool Offline();
  static void WaitIdle();  // until every answer has been delivered
  static void Reset();
};

}  // namespace platform::adjust
