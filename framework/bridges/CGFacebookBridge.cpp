/*
 * Carries the start from Initialize, which keeps the result callback, through the consent wait to
 * StartSdk, and ends in Finish, where the outcome is reported. Both successful paths activate the
 * app and apply consent before they report. The subscription to later consent changes is made only
 * after a first success.
 */
#include "framework/bridges/CGFacebookBridge.h"

#include "framework/utilities/MainThreadDispatcher.h"
#include "platform/facebook/FB.h"

namespace CorvellaGames::Kitsmith {
namespace {

using DataUsageConsent::UserResponse;
using platform::facebook::FB;

}  // namespace

void CGFacebookBridge::Inject() {
  Instance().Initialize();
}

void CGFacebookBridge::Initialize(SetResult setResult) {
  initEvent_.Keep(std::move(setResult));
  WhenConsentReady(Logger(), "CGFacebookBridge", [this] { StartSdk(); });
}

void CGFacebookBridge::StartSdk() {
  // An SDK that is already running is not started again; activation and consent are still applied
  // for this run.
  if (FB::IsInitialized()) {
    FB::ActivateApp();
    ApplyConsent();
    Finish(true);
    return;
  }
  FB::Init([this] {
    Utilities::MainThreadDispatcher::Enqueue([this] {
      bool initialized = FB::IsInitialized();
      if (initialized) {
        FB::ActivateApp();
        ApplyConsent();
      }
      Finish(initialized);
    });
  });
}

void CGFacebookBridge::ApplyConsent() {
  UserResponse answer = ConsentFor(kTemplateId);
  // Unknown keeps the earlier answer: after a Yes it sends true again, and before any answer the
  // tracking flag stays untouched.
  if (answer != UserResponse::Unknown) consent_ = answer == UserResponse::Yes;
  if (consent_) FB::Mobile::SetAdvertiserTrackingEnabled(*consent_);
  Logger().Info(std::string("Facebook consent: ") +
                (consent_ ? (*consent_ ? "True" : "False") : "Unknown"));
}

void CGFacebookBridge::Finish(bool initialized) {
  Utilities::MainThreadDispatcher::Enqueue([this, initialized] {
    if (!initialized) {
      initEvent_.Fail(FailureReason::ThirdParty);
      return;
    }
    bool first = initEvent_.Succeed();
    IConsentModule* consent = ConsentModule::Get();
    if (first && consent && !consentUpdated_.Connected()) {
      consentUpdated_ = consent->SubscribeConsentUpdated([this] { ApplyConsent(); });
    }
  });
}

}  // namespace CorvellaGames::Kitsmith
