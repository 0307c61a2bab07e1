// Stand-in for the AppLovin MAX SDK's plugin interface (MaxSdk, MaxSdkUtils): start and
// settings, the full-screen kinds (rewarded, interstitial, app-open) and the ad views (banner,
// MREC). There is no ad server here: a simulated ad network (MaxSimulator) answers each load
// after a delay in engine game time, and the answers come through MaxSdkCallbacks. Every call
// is recorded (MaxSimulator::Calls). Call from the main thread; the state takes one lock, so a
// query from another thread is safe. Without a running engine, delays end at once.
#pragma once

#include <string>

#include "platform/applovin/MaxSdkTypes.h"

namespace platform::applovin {

class MaxSdk {
 public:
  // Start and settings.
  static void SetSdkKey(const std::string& sdkKey);
  static void SetVerboseLogging(bool enabled);
  static void SetUserId(const std::string& userId);
  // Starts the SDK once; OnSdkInitializedEvent follows (later calls only log).
  static void InitializeSdk();
  static bool IsInitialized();
  static SdkConfiguration GetSdkConfiguration();
  static void SetMuted(bool muted);
  static void SetCreativeDebuggerEnabled(bool enabled);
  static void ShowMediationDebugger();
  static void SetHasUserConsent(bool hasUserConsent);
  static std::string Version();

  // Full-screen kinds. A show of an ad that is not ready only logs and raises no callback.
  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                             const std::string& customData);
  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                               const std::string& customData);
  static void LoadAppOpenAd(const std::string& adUnitId);
  static bool IsAppOpenAdReady(const std::string& adUnitId);
  static void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                            const std::string& customData);

  // Ad views. Creating a view starts its load; the view reloads by itself (the simulator's
  // refresh interval), reporting each load.
  static void CreateBanner(const std::string& adUnitId, BannerPosition position);
  static void CreateBanner(const std::string& adUnitId, float x, float y);
  static void SetBannerWidth(const std::string& adUnitId, float width);
  static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                      const std::string& value);
  static void SetBannerBackgroundColor(const std::string& adUnitId, AdViewColor color);
  static void SetBannerCustomData(const std::string& adUnitId, const std::string& customData);
  static void SetBannerPlacement(const std::string& adUnitId, const std::string& placement);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);
  static void DestroyBanner(const std::string& adUnitId);
  static AdViewLayout GetBannerLayout(const std::string& adUnitId);
  static void CreateMRec(const std::string& adUnitId, AdViewPosition position);
  static void SetMRecCustomData(const std::string& adUnitId, const std::string& customData);
  static void SetMRecPlacement(const std::string& adUnitId, const std::string& placement);
  static void ShowMRec(const std::string& adUnitId);
  static void HideMRec(const std::string& adUnitId);
  static void DestroyMRec(const std::string& adUnitId);
};

class MaxSdkUtils {
 public:
  // Pixels per density-independent unit.
  static float GetScreenDensity();
  static float GetAdaptiveBannerHeight(float width);
};

}  // namespace platform::applovin
