// A mediation service without an ad SDK, for desktop runs and tests: its units pretend to load
// after a delay and to show at once (the rewarded video of a windowed run is a placeholder
// screen the player watches or closes), each outcome set by its settings asset. It offers no
// MREC unit to the facade (it is no MREC handler). Registers with Adlumen only when the
// start-up code picks it (RegisterToModule). Main thread; one instance, never destroyed.
#pragma once

#include <memory>
#include <string>

#include "ads/core/Adlumen.h"
#include "ads/core/IMediationService.h"
#include "ads/core/Services/Dummy/DummyAds.h"
#include "ads/core/Services/Dummy/DummyMediationServiceConfig.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Service.h"

namespace CorvellaGames::AdlumenModule {
class AdlumenDebugger;
}

namespace CorvellaGames::AdlumenModule::Services::Dummy {

class DummyMediationService final
    : public Kitsmith::Service<DummyMediationService, Adlumen, AdlumenConfig, AdlumenDebugger>,
      public IMediationServiceOf<DummyMediationServiceConfig>,
      public virtual IAppOpenAdHandler {
 public:
  static constexpr const char* kSdkVersion = "1.0.0";

  // The service (shadows the base's so that tests can replay a launch).
  static DummyMediationService& Instance();
  // Tests only: a fresh service with fresh units; the old one stays alive.
  static void ResetForTests();

  CorvellaGames::Utilities::ILog& Logger() override;  // "Adlumen-Dummy"
  void RegisterToModule() override;

  // IMediationService
  void WhenReady(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> callback) override {
    InitializationCore::WhenReady(std::move(callback));
  }
  bool Ready() const override { return InitializationCore::Ready(); }
  void Initialize() override { Service::Initialize(); }
  std::string SDKVersion() const override { return kSdkVersion; }
  const DummyMediationServiceConfig* Config() const override;
  void OpenDebugMenu() override {}
  std::string TypeName() const override { return "DummyMediationService"; }

  IAdPartialScreen* Banner() override { return &banner_; }
  IAdFullScreen* Interstitial() override { return &interstitial_; }
  IAdFullScreen* RewardedVideo() override { return &rewardedVideo_; }
  IAdFullScreen* AppOpen() override { return &appOpen_; }
  // Outside any handler contract: the facade never finds it.
  DummyMrecAd& Mrec() { return mrec_; }
  DummyRewardedVideoAd& DummyRewardedVideo() { return rewardedVideo_; }

  // The settings asset, or a default one when it is missing (never null).
  static const DummyMediationServiceConfig& Settings();
  // Tests: settings of their own (null: load the asset again on next use).
  static void SetSettingsForTesting(std::unique_ptr<DummyMediationServiceConfig> settings);

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::Service<DummyMediationService, Adlumen, AdlumenConfig, AdlumenDebugger>;
  template <class>
  friend class Kitsmith::ResettableInstance;
  DummyMediationService() = default;

  Kitsmith::InitializationResult initState_ = Kitsmith::InitializationResult::NotInitialized;
  DummyBannerAd banner_;
  DummyInterstitialAd interstitial_;
  DummyRewardedVideoAd rewardedVideo_;
  DummyAppOpenAd appOpen_;
  DummyMrecAd mrec_;
};

}  // namespace CorvellaGames::AdlumenModule::Services::Dummy
