// The AppLovin service's settings asset ("Config/ApplovinMediationServiceConfig"): the SDK key,
// the ad unit ids of every kind, the switches and timings of the banner and full-screen
// selection, and the time-out of the SDK's start. Of each android/ios pair only the android
// field is read. Loaded once and kept; remote settings overwrite the fields listed by
// RemoteFields in place, on the main thread.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/core/IMediationService.h"
#include "framework/core/RemoteSetting.h"
#include "platform/applovin/MaxSdkTypes.h"

// The SDK's enumeration as remote settings name it.
template <>
inline std::string CorvellaGames::Kitsmith::RemoteEnumName<platform::applovin::BannerPosition>() {
  return "MaxSdkBase.BannerPosition";
}

namespace CorvellaGames::AdlumenModule::Services::Applovin {

using BannerPosition = platform::applovin::BannerPosition;

struct BannerColor {
  float r = 1, g = 1, b = 1, a = 1;
};

class ApplovinMediationServiceConfig : public IMediationServiceConfig,
                                       public virtual AdConfigs::IAppOpenAdConfig,
                                       public virtual AdConfigs::IMrecAdConfig,
                                       public Kitsmith::IRemoteSettingsAsset {
 public:
  ApplovinMediationServiceConfig();
  ApplovinMediationServiceConfig(const ApplovinMediationServiceConfig&) = delete;
  ApplovinMediationServiceConfig& operator=(const ApplovinMediationServiceConfig&) = delete;

  std::string _maxSdkKey;
  bool _enableAndroidExtraBannerFeatures = true;
  bool _enableAndroidExtraInterstitialFeatures = true;
  bool _enableAndroidExtraRewardedVideoFeatures = true;
  bool _enableIosExtraBannerFeatures = true;
  bool _enableIosExtraInterstitialFeatures = true;
  bool _enableIosExtraRewardedVideoFeatures = true;
  std::string _androidBannerAdUnitID;
  std::string androidFastBannerAdUnitId;
  float androidFastBannerTimeout = 5;
  BannerPosition androidBannerPlacement = BannerPosition::BottomCenter;
  int32_t androidBannerVerticalOffset = 0;
  std::string _androidInterstitialAdUnitID;
  std::string _androidFastInterstitialAdUnitId;
  float _androidFirstInterstitialTimeout = 10;
  float _androidInterstitialForceSwitchInterval = 60;
  std::string _androidRewardedVideoAdUnitID;
  std::string _androidFastRewardedVideoAdUnitId;
  float _androidFirstRewardedVideoTimeout = 10;
  float _androidRewardedVideoForceSwitchInterval = 120;
  std::string _androidAppOpenAdUnitID;
  std::string _androidMrecAdUnitID;
  std::string _iosBannerAdUnitID;
  std::string iosFastBannerAdUnitId;
  float iosFastBannerTimeout = 5;
  BannerPosition iosBannerPlacement = BannerPosition::BottomCenter;
  int32_t iosBannerVerticalOffset = 0;
  std::string _iosInterstitialAdUnitID;
  std::string _iosFastInterstitialAdUnitId;
  float _iosFirstInterstitialTimeout = 10;
  float _iosInterstitialForceSwitchInterval = 60;
  std::string _iosRewardedVideoAdUnitID;
  std::string _iosFastRewardedVideoAdUnitId;
  float _iosFirstRewardedVideoTimeout = 10;
  float _iosRewardedVideoForceSwitchInterval = 120;
  std::string _iosAppOpenAdUnitID;
  std::string _iosMrecAdUnitID;
  float bannerInitialPollDelay = 5;
  float bannerRevenuePollInterval = 10;
  float bannerForceSwitchInterval = 20;
  bool MuteAudio = true;
  bool VerboseLogging = false;
  bool AdaptiveBanner = true;
  BannerColor BannerBackgroundColor;
  // Seconds the SDK's start may take before the service fails with Timeout; 0 or less: no
  // bound (the start scene would then wait for an SDK that never reports).
  float sdkStartTimeout = 10;

  // IMediationServiceConfig and the per-kind settings.
  std::string ApplicationID() const override { return _maxSdkKey; }
  std::string BannerID() const override { return _androidBannerAdUnitID; }
  std::string InterstitialID() const override { return _androidInterstitialAdUnitID; }
  std::string RewardedVideoID() const override { return _androidRewardedVideoAdUnitID; }
  std::string AppOpenID() const override { return _androidAppOpenAdUnitID; }
  std::string MrecID() const override { return _androidMrecAdUnitID; }
  bool IsChildApp() const override { return false; }

  std::string FastBannerId() const;
  bool UseExtraBannerFeatures() const { return _enableAndroidExtraBannerFeatures; }
  bool UseExtraInterstitialFeatures() const { return _enableAndroidExtraInterstitialFeatures; }
  bool UseExtraRewardedVideoFeatures() const { return _enableAndroidExtraRewardedVideoFeatures; }
  bool UseFastBanner() const;
  bool FastBannerTimeoutEnabled() const { return androidFastBannerTimeout > 0; }
  BannerPosition BannerPlacement() const { return androidBannerPlacement; }
  int32_t BannerVerticalOffset() const { return androidBannerVerticalOffset; }
  float FastBannerTimeout() const { return androidFastBannerTimeout; }
  bool UseBannerRevenueOptimization() const { return UseExtraBannerFeatures() && UseFastBanner(); }
  // Trimmed; the fast banner first when used; repeated ids once.
  std::vector<std::string> BannerAdUnitIds() const;

  bool UseInterstitialRevenueOptimization() const;
  bool UseFirstInterstitialTimeout() const { return _androidFirstInterstitialTimeout > 0; }
  float FirstInterstitialTimeout() const { return _androidFirstInterstitialTimeout; }
  bool InterstitialForceSwitchEnabled() const {
    return _androidInterstitialForceSwitchInterval > 0;
  }
  float InterstitialForceSwitchInterval() const { return _androidInterstitialForceSwitchInterval; }
  // The fast id first when the revenue optimization is on; an id equal to one before it (after
  // trimming) is left out, so one ad unit id is one unit.
  std::vector<std::string> InterstitialAdUnitIds() const;

  bool UseRewardedVideoRevenueOptimization() const;
  bool RewardedVideoForceSwitchEnabled() const {
    return _androidRewardedVideoForceSwitchInterval > 0;
  }
  float RewardedVideoForceSwitchInterval() const {
    return _androidRewardedVideoForceSwitchInterval;
  }
  bool UseFirstRewardedVideoTimeout() const { return _androidFirstRewardedVideoTimeout > 0; }
  float FirstRewardedVideoTimeout() const { return _androidFirstRewardedVideoTimeout; }
  std::vector<std::string> RewardedVideoAdUnitIds() const;

  float BannerInitialPollDelay() const { return bannerInitialPollDelay; }
  float BannerRevenuePollInterval() const { return bannerRevenuePollInterval; }
  float BannerForceSwitchInterval() const { return bannerForceSwitchInterval; }

  // Reads the asset's fields by their names; a field of the wrong type throws (the loader then
  // treats the asset as invalid).
  void Deserialize(const nlohmann::json& json);

  // The 24 remote-settable fields (use-as-default false, no parser).
  std::string RemoteAssetName() const override { return "ApplovinMediationServiceConfig"; }
  Kitsmith::RemoteFieldTable& RemoteFields() override { return remoteFields_; }

 private:
  Kitsmith::RemoteFieldTable remoteFields_;
};

// Leading and trailing white space removed.
std::string Trim(const std::string& text);
bool IsBlank(const std::string& text);

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
