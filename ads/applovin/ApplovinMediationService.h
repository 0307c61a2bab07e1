// The ad module's mediation service over the AppLovin MAX SDK: once the player's consent is
// known it gives the SDK its key, user id (Adjust's device id) and consent, starts it, and when
// the SDK reports builds the rewarded-video and interstitial fronts and initializes them. The
// SDK's start report is handled on the main thread, and a start that takes longer than the
// settings' sdkStartTimeout fails the service (Timeout), so nothing waits for good.
// Main thread. One instance, never destroyed (tests may replace it with ResetForTests).
#pragma once

#include <memory>
#include <string>

#include "ads/applovin/ApplovinMediationServiceConfig.h"
#include "ads/core/IMediationService.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Service.h"
#include "framework/utilities/CallbackList.h"
#include "platform/applovin/MaxSdkTypes.h"

namespace CorvellaGames::AdlumenModule {
class Adlumen;
class AdlumenConfig;
class AdlumenDebugger;
}  // namespace CorvellaGames::AdlumenModule

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class BusinessFullscreenAd;
class AppOpenAd;
class BusinessBannerAd;
class MrecAd;

class ApplovinMediationService
    : public Kitsmith::Service<ApplovinMediationService, Adlumen, AdlumenConfig, AdlumenDebugger>,
      public IMediationServiceOf<ApplovinMediationServiceConfig>,
      public IAppOpenAdHandler,
      public IMrecAdHandler {
 public:
  static constexpr const char* APPLOVIN_TEMPLATE_ID = "hXfhZEqL2";
  static constexpr const char* FACEBOOK_AUDIENCE_NETWORK_TEMPLATE_ID = "lm8Bwsdi5wfZ_k";
  static constexpr const char* SdkStartTimeoutContext = "ApplovinSdkStartTimeout";

  static ApplovinMediationService& Instance() {
    return Kitsmith::ResettableInstance<ApplovinMediationService>::Get();
  }
  // Tests: the current instance stops listening (SDK and consent) and a fresh one takes over.
  static void ResetForTests();
  ~ApplovinMediationService() override;

  // Start-up hook before the first scene: the settings asset to remote settings, then the
  // service to the ad module.
  static void Inject();

  Utilities::ILog& Logger() override;
  void RegisterToModule() override;

  // IMediationService
  void WhenReady(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> callback) override {
    InitializationCore::WhenReady(std::move(callback));
  }
  bool Ready() const override { return InitializationCore::Ready(); }
  void Initialize() override { Service::Initialize(); }
  std::string SDKVersion() const override;
  // The settings asset, loaded on first read and kept; null while missing.
  const ApplovinMediationServiceConfig* Config() const override;
  ApplovinMediationServiceConfig* MutableConfig();
  void OpenDebugMenu() override;
  std::string TypeName() const override { return "ApplovinMediationService"; }

  // The ad objects: the banner and the full-screen fronts are null until the SDK has
  // reported; the app-open and MREC units exist from construction.
  IAdPartialScreen* Banner() override;
  IAdFullScreen* Interstitial() override;
  IAdFullScreen* RewardedVideo() override;
  IAdFullScreen* AppOpen() override;
  IAdPartialScreen* Mrec() override;
  BusinessFullscreenAd* RewardedVideoFront() const { return rewardedVideo_.get(); }
  BusinessFullscreenAd* InterstitialFront() const { return interstitial_.get(); }

  void SetConsent();

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::ResettableInstance<ApplovinMediationService>;
  ApplovinMediationService();

  void StartSdk();
  void OnSdkInitializedEvent(const platform::applovin::SdkConfiguration& configuration);
  void OnSdkStartTimeout();
  void Fail(Kitsmith::FailureReason reason);

  SetResult initEvent_;
  mutable std::unique_ptr<ApplovinMediationServiceConfig> serviceConfig_;
  mutable bool configRead_ = false;
  std::unique_ptr<BusinessBannerAd> banner_;
  std::unique_ptr<BusinessFullscreenAd> interstitial_;
  std::unique_ptr<BusinessFullscreenAd> rewardedVideo_;
  std::unique_ptr<AppOpenAd> appOpen_;
  std::unique_ptr<MrecAd> mrec_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  uint64_t sdkInitializedSubscription_ = 0;
  bool sdkStarted_ = false;
  Kitsmith::Utilities::Connection consentUpdated_;
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
