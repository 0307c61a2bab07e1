// The ad module: owns the five facade units (banner, interstitial, rewarded video, app-open,
// MREC), accepts one mediation service (the first registered), starts it once remote settings
// and the inventory have reported, initializes the units when the service is ready, loads the
// rewarded video, caps the interstitial after rewarded videos, loads the rewarded video again
// when the network returns, and keeps its counters and caps in the Vaulty store "Adlumen"
// (saved on the global Save event once the service is ready).
// Main thread. One instance, never destroyed; the units, the service pointer and the store
// live until the process ends (tests replay a launch with ResetForTests).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "ads/core/AdlumenConfig.h"
#include "ads/core/IMediationService.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Module.h"
#include "framework/logging/ILog.h"
#include "framework/managers/NetworkReachability.h"

namespace CorvellaGames::VaultyModule {
class VaultyPreferences;
}

namespace CorvellaGames::AdlumenModule {

class AdlumenDebugger;
class BannerAd;
class InterstitialAd;
class RewardedVideoAd;
class AppOpenAd;
class MrecAd;

class Adlumen : public Kitsmith::Module<Adlumen, AdlumenConfig, AdlumenDebugger> {
 public:
  using Module::Initialize;
  using TimePoint = std::chrono::system_clock::time_point;
  static constexpr const char* kStoreId = "Adlumen";

  // The module (shadows the base's so that tests can replay a launch).
  static Adlumen& Instance();
  // Tests only: a fresh module, fresh units, no service and the store closed, as at a new
  // launch (what was saved stays in the preferences). The old objects stay alive.
  static void ResetForTests();

  CorvellaGames::Utilities::ILog& Logger() override;
  static CorvellaGames::Utilities::ILog& Log();  // the logger "Adlumen"

  // Start-up hook (before the first scene): the debug page, the settings asset handed to remote
  // settings, and the start when the asset says AutoInitialize.
  static void Inject();

  // The first service registered stays; later ones are ignored.
  static void RegisterService(IMediationService* service);
  static IMediationService* Service();
  static void OpenDebugMenu();

  static BannerAd& Banner();
  static InterstitialAd& Interstitial();
  static RewardedVideoAd& RewardedVideo();
  static AppOpenAd& AppOpen();
  static MrecAd& Mrec();

  static bool IsTesterDevice();

  // Values of the store "Adlumen"; the setters do not save.
  static bool FirstSession();
  static void SetFirstSession(bool value);
  static double CumulativeRevenue();  // US dollars
  static void SetCumulativeRevenue(double dollars);
  static int32_t BannerImpressionCount();
  static void SetBannerImpressionCount(int32_t count);
  static int32_t InterstitialImpressionCount();
  static void SetInterstitialImpressionCount(int32_t count);
  static int32_t RewardedImpressionCount();
  static void SetRewardedImpressionCount(int32_t count);
  // The two caps: the current time when never stored.
  static TimePoint NextShowTime(const char* key);
  static void SetNextShowTime(const char* key, TimePoint time);
  static constexpr const char* kInterstitialNextShowTimeKey = "InterstitialAdNextShowTime";
  static constexpr const char* kAppOpenNextShowTimeKey = "AppOpenAdNextShowTime";

  // The settings asset, or a default asset when it is missing (never null).
  static const AdlumenConfig& Settings();

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::Module<Adlumen, AdlumenConfig, AdlumenDebugger>;
  template <class>
  friend class Kitsmith::ResettableInstance;
  Adlumen();

  static VaultyModule::VaultyPreferences& Store();
  void AfterRemoteSettings();
  void AfterPrerequisites();
  void StartService();
  void OnServiceReady(Kitsmith::InitializationResult result);
  void OnNetworkReachabilityChanged(Kitsmith::Managers::NetworkReachability reachability);
  void OnRewardedVideoClosedForCap(bool watched);
  void OnSave();
  void StartTesterCheck();

  SetResult setResultCallback_;
  bool retired_ = false;  // replaced by ResetForTests: its callbacks do nothing
  CorvellaGames::Utilities::ILog* logger_;
};

}  // namespace CorvellaGames::AdlumenModule
