// The ad module's settings asset ("Config/AdlumenConfig"): the module switch, per-kind auto
// loads and show caps, the revenue analytics' thresholds and switches, the fullscreen-ad
// wrapper and the tester ids. A new asset holds the defaults below; the stored asset's values
// win, and remote settings overwrite the 25 fields of RemoteFields in place.
// Read and written on the main thread; lives as long as the module (the whole run).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/ModuleConfig.h"
#include "framework/core/RemoteSetting.h"

namespace CorvellaGames::AdlumenModule {

class AdlumenConfig : public Kitsmith::ModuleConfig, public Kitsmith::IRemoteSettingsAsset {
 public:
  // Labels of the editor-only checks of the threshold lists.
  struct EventLabels {
    static constexpr const char* Ecpm = "eCPM";
    static constexpr const char* CumulativeRevenue = "Cumulative Revenue";
    static constexpr const char* CumulativeRevenueCount = "Cumulative Revenue Count";
  };

  AdlumenConfig();
  AdlumenConfig(const AdlumenConfig&) = delete;
  AdlumenConfig& operator=(const AdlumenConfig&) = delete;

  // The 25 remote-settable fields, in declaration order ("adsTestDevices" is JSON).
  std::string RemoteAssetName() const override { return "AdlumenConfig"; }
  Kitsmith::RemoteFieldTable& RemoteFields() override { return remoteFields_; }

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  bool InternetRequired() const override { return true; }

  bool enabled = true;
  bool AutoLoadBannerAfterInit = true;
  bool AutoShowBannerAfterLoad = true;
  std::vector<int32_t> BannerEcpmEventThresholds = {100, 500, 1000};
  std::vector<int32_t> BannerCumulativeRevenueEventThresholds = {50, 100, 200, 300, 500};
  std::vector<std::string> CustomBannerRevenueEventsToFirebase;
  bool AutoLoadInterstitialAfterInit = true;
  bool AutoLoadInterstitialAfterClose = true;
  int32_t FirstInterstitialShowCap = 0;      // seconds
  int32_t RewardedVideoInterstitialCap = 0;  // seconds
  int32_t InterstitialShowCap = 0;           // seconds
  std::vector<int32_t> InterstitialEcpmEventThresholds = {100, 500, 1000};
  std::vector<int32_t> InterstitialCumulativeRevenueEventThresholds = {50, 100, 200, 300, 500};
  std::vector<std::string> CustomInterstitialRevenueEventsToFirebase = {"ad_revenue_total"};
  bool AutoLoadRewardedVideoAfterInit = true;
  bool AutoLoadRewardedVideoAfterClose = true;
  std::vector<int32_t> RewardedVideoEcpmEventThresholds = {100, 500, 1000};
  std::vector<int32_t> RewardedVideoCumulativeRevenueEventThresholds = {50, 100, 200, 300, 500};
  std::vector<std::string> CustomRewardedVideoRevenueEventsToFirebase = {"ad_revenue_total"};
  bool AutoLoadAppOpenAfterInit = false;
  bool AutoLoadAppOpenAfterClose = true;
  int32_t FirstAppOpenShowCap = 0;  // seconds
  int32_t AppOpenShowCap = 0;       // seconds
  std::vector<int32_t> AppOpenEcpmEventThresholds = {100, 500, 1000};
  std::vector<int32_t> AppOpenCumulativeRevenueEventThresholds = {50, 100, 200, 300, 500};
  std::vector<std::string> CustomAppOpenRevenueEventsToFirebase = {"ad_revenue_total"};
  bool AutoLoadMrecAfterInit = true;
  std::vector<int32_t> MrecEcpmEventThresholds = {100, 500, 1000};
  std::vector<int32_t> MrecCumulativeRevenueEventThresholds = {50, 100, 200, 300, 500};
  std::vector<std::string> CustomMrecRevenueEventsToFirebase;
  bool FullscreenAdWrapperEnabled = true;
  int32_t FullscreenAdWrapperIntersBeforeForcedRewarded = 2;
  bool CumulativeEcpmEvents = true;
  int32_t MaxEcpmThreshold = 2500;  // dollars per thousand impressions
  bool SendEcpmEventsToAdjust = true;
  bool SendAdRevenueEventsToAdjust = true;
  bool SendCumulativeRevenueEventsToAdjust = true;
  bool SendEcpmEventsToFirebase = true;
  bool SendAdRevenueEventsToFirebase = true;
  bool SendCumulativeRevenueEventsToFirebase = true;
  bool OpenMediationDebuggerOnTestDevices = false;
  std::vector<std::string> TestDeviceIds;
  std::vector<int32_t> AdImpressionCountEventThresholds = {30, 50};
  // The mediation service the start-up registers, by its name in AdsStartup ("Applovin",
  // "Dummy"). Not a remote setting.
  std::string MediationService = "Applovin";

  void Deserialize(const nlohmann::json& json) override;
  // Puts every setting back to a new asset's value (the remote table keeps pointing here).
  void RestoreDefaults();

  // Overwrites the fields the asset names ("Enabled" and the field names above). A value of the
  // wrong kind keeps the field's value and adds a line to problems.
  void ReadJson(const nlohmann::json& asset, std::vector<std::string>* problems = nullptr);

 private:
  Kitsmith::RemoteFieldTable remoteFields_;
};

}  // namespace CorvellaGames::AdlumenModule
