/*
 * Starts the AppLovin SDK in steps and owns the ad units. Inject registers the settings and the
 * service; Initialize checks the settings, subscribes to the SDK's report and waits for the
 * consent manager; StartSdk then sends the consent, arms the timeout and starts the SDK. The
 * result goes through initEvent_ from OnSdkInitializedEvent, or from Fail on bad settings or a
 * timeout. sdkStarted_ tells the report and the timeout apart, and life_ cancels callbacks that
 * arrive after a reset.
 */
#include "ads/applovin/ApplovinMediationService.h"

#include "ads/applovin/AdRecords.h"
#include "ads/applovin/AppOpenAd.h"
#include "ads/applovin/ApplovinLinks.h"
#include "ads/applovin/Banners/BusinessBannerAd.h"
#include "ads/applovin/Interstitials/BusinessInterstitialAd.h"
#include "ads/applovin/MrecAd.h"
#include "ads/applovin/RewardedVideos/BusinessRewardedVideoAd.h"
#include "engine/MainThread.h"
#include "framework/core/CGUtility.h"
#include "framework/managers/TimeoutManager.h"
#include "platform/adjust/Adjust.h"
#include "platform/applovin/MaxSdk.h"
#include "platform/applovin/MaxSdkCallbacks.h"
#include "services/analytics/tunara/Tunara.h"
#include "services/consent/DataUsageConsentManager.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

using DataUsageConsent::DataUsageConsentManager;
using DataUsageConsent::UserResponse;
using Kitsmith::InitializationResult;
using Kitsmith::Managers::TimeoutManager;
using platform::applovin::MaxSdk;
using platform::applovin::MaxSdkCallbacks;

ApplovinMediationService::ApplovinMediationService()
    : appOpen_(std::make_unique<AppOpenAd>()), mrec_(std::make_unique<MrecAd>()) {}

ApplovinMediationService::~ApplovinMediationService() {
  // Zero means that Initialize never got as far as subscribing.
  if (sdkInitializedSubscription_)
    MaxSdkCallbacks::OnSdkInitializedEvent().Remove(sdkInitializedSubscription_);
}

void ApplovinMediationService::ResetForTests() {
  ApplovinMediationService& old = Instance();
  // Both subscriptions end before the units are destroyed, so neither the SDK nor a consent change
  // can call into a half-cleared service.
  old.consentUpdated_.Disconnect();
  if (old.sdkInitializedSubscription_)
    MaxSdkCallbacks::OnSdkInitializedEvent().Remove(old.sdkInitializedSubscription_);
  // Zeroed so that the destructor does not remove the same subscription again.
  old.sdkInitializedSubscription_ = 0;
  old.life_.reset();  // work it posted is dropped
  old.banner_.reset();
  UnitBannerAd::ResetCacheForTests();
  old.rewardedVideo_.reset();
  old.interstitial_.reset();
  old.appOpen_.reset();
  old.mrec_.reset();
  Kitsmith::ResettableInstance<ApplovinMediationService>::Reset();
}

Utilities::ILog& ApplovinMediationService::Logger() {
  return ApplovinLogger();
}

void ApplovinMediationService::Inject() {
  ApplovinMediationService& service = Instance();
  // Without settings the service is still registered; Initialize then reports InvalidConfig.
  if (ApplovinMediationServiceConfig* config = service.MutableConfig())
    TunaraModule::Tunara::RegisterConfig(config);
  service.RegisterToModule();
}

void ApplovinMediationService::RegisterToModule() {
  ApplovinLinks::Adlumen().RegisterService(this);
}

std::string ApplovinMediationService::SDKVersion() const {
  return MaxSdk::Version();
}

const ApplovinMediationServiceConfig* ApplovinMediationService::Config() const {
  // Only a successful load is kept: while the pointer is null, each call tries again.
  if (!serviceConfig_)
    serviceConfig_ = Kitsmith::CGUtility::LoadConfig<ApplovinMediationServiceConfig>();
  return serviceConfig_.get();
}

ApplovinMediationServiceConfig* ApplovinMediationService::MutableConfig() {
  // Called for its effect of loading serviceConfig_.
  Config();
  return serviceConfig_.get();
}

void ApplovinMediationService::OpenDebugMenu() {
  MaxSdk::ShowMediationDebugger();
}

IAdFullScreen* ApplovinMediationService::Interstitial() {
  return interstitial_.get();
}
IAdPartialScreen* ApplovinMediationService::Banner() {
  return banner_.get();
}
IAdFullScreen* ApplovinMediationService::AppOpen() {
  return appOpen_.get();
}
IAdPartialScreen* ApplovinMediationService::Mrec() {
  return mrec_.get();
}
IAdFullScreen* ApplovinMediationService::RewardedVideo() {
  return rewardedVideo_.get();
}

void ApplovinMediationService::Fail(Kitsmith::FailureReason reason) {
  // Set before the callback, so whoever is told of the failure can already read its reason.
  SetFailureReason(reason);
  if (initEvent_) initEvent_(InitializationResult::FailedToInitialize);
}

void ApplovinMediationService::Initialize(SetResult setResult) {
  SJ_MAIN_THREAD_ONLY("ApplovinMediationService::Initialize");
  // Kept because the result usually comes long after this method returns, from the SDK's report or
  // the timeout.
  initEvent_ = std::move(setResult);
  const ApplovinMediationServiceConfig* config = Config();
  if (!config) {
    Logger().Error("Settings asset \"Config/ApplovinMediationServiceConfig\" is missing!");
    Fail(Kitsmith::FailureReason::InvalidConfig);
    return;
  }
  if (config->ApplicationID().empty()) {
    Logger().Error("Application ID is invalid!");
    Fail(Kitsmith::FailureReason::InvalidConfig);
    return;
  }
  // The SDK may report on its own thread: the report is handled on the main thread.
  std::weak_ptr<void> life = life_;
  // Subscribed before the SDK is started, so its report cannot be missed.
  sdkInitializedSubscription_ = MaxSdkCallbacks::OnSdkInitializedEvent().Add(
      [this, life](platform::applovin::SdkConfiguration configuration) {
        PostToMainThread(life, [this, configuration] { OnSdkInitializedEvent(configuration); });
      });
  MaxSdk::SetVerboseLogging(config->VerboseLogging);
  MaxSdk::SetSdkKey(config->ApplicationID());
  // The start does not wait for this answer. The callback captures nothing of the service, so it
  // may arrive after a reset.
  platform::adjust::Adjust::GetAdid([](std::string adid) {
    ApplovinLogger().Debug("MaxSdk user id set to: " + adid);
    MaxSdk::SetUserId(adid);
  });
  DataUsageConsentManager& consent = DataUsageConsentManager::Instance();
  // Only a warning: WhenReady below holds the start back until the consent manager has finished.
  if (!consent.Ready())
    Logger().Warn(
        "DataUsageConsentManager is required for ApplovinMediationService. Will continue after "
        "DataUsageConsentManager initialization");
  consent.WhenReady(
      Kitsmith::Utilities::Callback<InitializationResult>([this, life](InitializationResult) {
        // The manager's result is ignored, so its failure does not stop the SDK's start. The token
        // is tested because the service may have been reset during the wait.
        if (life.lock()) StartSdk();
      }));
}

void ApplovinMediationService::StartSdk() {
  // The SDK learns the player's consent before it starts, so no ad is requested without it.
  SetConsent();
  const ApplovinMediationServiceConfig* config = Config();
  // Zero or less turns the timeout off. The time runs from here, so a player who takes 60 seconds
  // over the consent dialog uses up none of a 30-second limit.
  if (config && config->sdkStartTimeout > 0) {
    if (auto* timeouts = TimeoutManager::Instance()) {
      timeouts->CreateContext(SdkStartTimeoutContext, config->sdkStartTimeout);
      timeouts->StartListeningForTimeout(SdkStartTimeoutContext,
                                         Kitsmith::Utilities::Callback<>::Bind(
                                             this, &ApplovinMediationService::OnSdkStartTimeout));
    }
  }
  // Last, so the consent is set and the timeout is listening before the SDK can report.
  MaxSdk::InitializeSdk();
}

void ApplovinMediationService::OnSdkStartTimeout() {
  // A timeout counts only while the start is still open; a result already given is left alone.
  if (sdkStarted_ || State().Value() != InitializationResult::Initializing) return;
  Logger().ErrorFormat("The SDK did not report its start within {0} seconds",
                       Config() ? Config()->sdkStartTimeout : 0.0f);
  // sdkStarted_ stays false, so a later report from the SDK is still handled in full.
  Fail(Kitsmith::FailureReason::Timeout);
}

void ApplovinMediationService::OnSdkInitializedEvent(
    const platform::applovin::SdkConfiguration& configuration) {
  SJ_MAIN_THREAD_ONLY("ApplovinMediationService::OnSdkInitializedEvent");
  if (sdkStarted_) return;  // the SDK reports its start once
  sdkStarted_ = true;
  // Binds the same instance and method as StartSdk did, to name the listener to stop.
  if (auto* timeouts = TimeoutManager::Instance())
    timeouts->StopListeningForTimeout(
        SdkStartTimeoutContext,
        Kitsmith::Utilities::Callback<>::Bind(this, &ApplovinMediationService::OnSdkStartTimeout));
  Logger().DebugFormat("Initialized: {0}", configuration.IsSuccessfullyInitialized);
  Logger().DebugFormat("Consent Status: {0}", platform::applovin::ConsentDialogStateName(
                                                  configuration.ConsentDialogState));
  Logger().Debug("Country Code: " + configuration.CountryCode);
  const ApplovinMediationServiceConfig* config = Config();
  // Not null here: Initialize subscribes to the report only after it has loaded the settings, and
  // they are kept.
  MaxSdk::SetMuted(config->MuteAudio);
  const IAdlumenLink& adlumen = ApplovinLinks::Adlumen();
  MaxSdk::SetCreativeDebuggerEnabled(adlumen.IsTesterDevice());
  if (adlumen.IsTesterDevice() && adlumen.OpenMediationDebuggerOnTestDevices()) OpenDebugMenu();
  // Sent again because the answer may have changed since StartSdk, and consent changes are
  // followed only from the end of this method.
  SetConsent();
  // All three fronts are built before the first is initialized, so code run by the banner's
  // Initialize already finds the other two.
  banner_ = std::make_unique<BusinessBannerAd>(*config);
  interstitial_ = std::make_unique<Interstitials::BusinessInterstitialAd>(*config);
  rewardedVideo_ = std::make_unique<RewardedVideos::BusinessRewardedVideoAd>(*config);
  banner_->Initialize();
  interstitial_->Initialize();
  rewardedVideo_->Initialize();
  appOpen_->Initialize();
  mrec_->Initialize();
  // The units are built and initialized even when the SDK reports a failed start; only the result
  // differs.
  const bool success = configuration.IsSuccessfullyInitialized;
  if (!success) SetFailureReason(Kitsmith::FailureReason::ThirdParty);
  // Reported after the units are ready, so a listener can use Banner, Interstitial and
  // RewardedVideo at once.
  if (initEvent_)
    initEvent_(success ? InitializationResult::Initialized
                       : InitializationResult::FailedToInitialize);
  if (success)
    consentUpdated_ = DataUsageConsentManager::ConsentUpdated().Add(
        Kitsmith::Utilities::Callback<>::Bind(this, &ApplovinMediationService::SetConsent));
}

void ApplovinMediationService::SetConsent() {
  const UserResponse applovin = DataUsageConsentManager::GetConsent(APPLOVIN_TEMPLATE_ID);
  // Unknown leaves the SDK's own setting as it is, rather than passing "no" for a player who has
  // not answered.
  if (applovin != UserResponse::Unknown) MaxSdk::SetHasUserConsent(applovin == UserResponse::Yes);
  Logger().DebugFormat("Applovin consent: {0}", DataUsageConsent::UserResponseName(applovin));
  const UserResponse facebook =
      DataUsageConsentManager::GetConsent(FACEBOOK_AUDIENCE_NETWORK_TEMPLATE_ID);
  // This answer is only logged; no SDK call follows from it here.
  if (facebook != UserResponse::Unknown)
    Logger().DebugFormat("Facebook consent: {0}",
                         DataUsageConsentManager::GetConsent(
                             FACEBOOK_AUDIENCE_NETWORK_TEMPLATE_ID) == UserResponse::Yes);
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
