/*
 * Checks the Firebase dependencies, reports the outcome from OnDependencies and then sets up crash
 * reports. Crash report consent and the user id travel separate paths: the first waits for the
 * consent module when there is one, the second for the Adjust id.
 */
#include "framework/bridges/CGFirebaseBridge.h"

#include <stdexcept>

#include "framework/utilities/MainThreadDispatcher.h"
#include "platform/adjust/Adjust.h"
#include "platform/firebase/Crashlytics.h"

namespace CorvellaGames::Kitsmith {
namespace {

using DataUsageConsent::UserResponse;
using platform::firebase::Crashlytics;
using platform::firebase::DependencyStatus;

}  // namespace

void CGFirebaseBridge::Init() {
  Instance().Initialize();
}

void CGFirebaseBridge::Initialize(SetResult setResult) {
  initEvent_.Keep(std::move(setResult));
  platform::firebase::FirebaseApp::CheckAndFixDependenciesAsync(
      [this](platform::firebase::DependencyCheckResult result) {
        Utilities::MainThreadDispatcher::Enqueue([this, result] { OnDependencies(result); });
      });
}

void CGFirebaseBridge::OnDependencies(const platform::firebase::DependencyCheckResult& result) {
  try {
    // A faulted check is turned into an exception so that it shares the catch below, which logs
    // and reports the failure.
    if (result.faulted) throw std::runtime_error(result.error);
    if (result.status == DependencyStatus::Available) {
      firebaseApp_ = platform::firebase::FirebaseApp::DefaultInstance();
      Logger().Info("Firebase app initialization completed.");
      initEvent_.Succeed();
    } else {
      Logger().Error(std::string("Firebase app init result: ") +
                     platform::firebase::DependencyStatusName(result.status));
      initEvent_.Fail(FailureReason::ThirdParty);
    }
    // Reached for an available and an unavailable status alike; a faulted check has already left
    // through the throw.
    SetUpCrashReports();
  } catch (const std::exception& e) {
    Logger().Fatal("Failed to initialize Firebase SDK.", e);
    initEvent_.Fail(FailureReason::ThirdParty);
  }
}

void CGFirebaseBridge::SetUpCrashReports() {
  if (IConsentModule* consent = ConsentModule::Get()) {
    // The result is ignored, because the answer itself is read through ConsentFor whichever way
    // the consent start ended.
    consent->WhenReady([this](InitializationResult) {
      ApplyCrashReportConsent();
      // The Connected() check keeps a single subscription, so one consent change does not apply
      // the setting twice.
      if (IConsentModule* module = ConsentModule::Get(); module && !consentUpdated_.Connected()) {
        consentUpdated_ = module->SubscribeConsentUpdated([this] { ApplyCrashReportConsent(); });
      }
    });
  } else {
    ApplyCrashReportConsent();
  }
  // Requested without looking at consent, so the user id can be set while collection is still off.
  platform::adjust::Adjust::GetAdid([this](std::string id) {
    Utilities::MainThreadDispatcher::Enqueue([this, id] {
      Crashlytics::SetUserId(id);
      Logger().Debug("Crashlytics user ID: " + id);
    });
  });
  Logger().Info("Crashlytics initialization completed.");
}

void CGFirebaseBridge::ApplyCrashReportConsent() {
  UserResponse answer = ConsentFor(kCrashReportTemplateId);
  // Only a Yes turns collection on. Unknown turns it off just as No does, so a consent change from
  // Yes to Unknown stops collection.
  Crashlytics::SetCrashlyticsCollectionEnabled(answer == UserResponse::Yes);
  Logger().Debug(std::string("Crashlytics collection enabled: ") +
                 DataUsageConsent::UserResponseName(answer));
}

}  // namespace CorvellaGames::Kitsmith
