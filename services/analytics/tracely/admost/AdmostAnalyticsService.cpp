/*
 * Connects the Admost bridge's start to the analytics module and forwards AdMob revenue to the
 * SDK. Inject registers the shared instance; Initialize then reports success at once if the bridge
 * is ready, or waits for it with a timeout running beside it. Both outcomes go through the stored
 * _resultCallback, and waiting_ tells the timeout handler whether the bridge is still awaited.
 */
#include "services/analytics/tracely/admost/AdmostAnalyticsService.h"

#include <optional>

#include "engine/MainThread.h"
#include "framework/bridges/CGAdmostBridge.h"
#include "framework/logging/LogManager.h"
#include "framework/managers/TimeoutManager.h"
#include "platform/admost/AMRAnalytics.h"
#include "services/analytics/tracely/StartWindow.h"

namespace CorvellaGames::TracelyModule {

using Kitsmith::CGAdmostBridge;
using Kitsmith::InitializationResult;
using Kitsmith::Managers::TimeoutManager;
using platform::admost::AMRAdFormat;

AdmostAnalyticsService& AdmostAnalyticsService::Instance() {
  return Kitsmith::ResettableInstance<AdmostAnalyticsService>::Get();
}

void AdmostAnalyticsService::ResetForTests() {
  Kitsmith::ResettableInstance<AdmostAnalyticsService>::Reset();
}

Utilities::ILog& AdmostAnalyticsService::Logger() {
  return Utilities::LogManager::GetLogger("Tracely-Admost");
}

void AdmostAnalyticsService::RegisterToModule() {
  Tracely::RegisterService(this);
}

void AdmostAnalyticsService::Inject() {
  Instance().RegisterToModule();
}

void AdmostAnalyticsService::Initialize(SetResult setResult) {
  SJ_MAIN_THREAD_ONLY("AdmostAnalyticsService::Initialize");
  // Stored before any branch, because the bridge callback and the timeout handler both report
  // through it later.
  _resultCallback = std::move(setResult);
  CGAdmostBridge& bridge = CGAdmostBridge::Instance();
  if (bridge.Ready()) {
    _resultCallback(InitializationResult::Initialized);
    return;
  }
  waiting_ = true;
  timeoutContext_ = StartWindowContext("Tracely-Admost");
  // With no TimeoutManager the wait has no time limit, and the result comes only from the bridge.
  if (auto* timeouts = TimeoutManager::Instance())
    timeouts->StartListeningForTimeout(
        timeoutContext_,
        Kitsmith::Utilities::Callback<>::Bind(this, &AdmostAnalyticsService::OnTimeoutExpired));
  bridge.WhenInitialized([this] {
    // The stop names the same context and method as the start above, so timeoutContext_ must not
    // change in between.
    if (auto* timeouts = TimeoutManager::Instance())
      timeouts->StopListeningForTimeout(
          timeoutContext_,
          Kitsmith::Utilities::Callback<>::Bind(this, &AdmostAnalyticsService::OnTimeoutExpired));
    waiting_ = false;
    _resultCallback(InitializationResult::Initialized);
  });
}

void AdmostAnalyticsService::OnTimeoutExpired() {
  // A timeout that fires after the bridge has started is ignored; otherwise it would report a
  // failure after the success.
  if (!waiting_) return;
  SetFailureReason(Kitsmith::FailureReason::Timeout);
  _resultCallback(InitializationResult::FailedToInitialize);
}

void AdmostAnalyticsService::SendCustom(const std::string&,
                                        const std::optional<AnalyticsParameters>&) {
  WhenInitialized([this] { Logger().Warn("Sending custom events is not available"); },
                  "SendCustom");
}

void AdmostAnalyticsService::TrackAdmobRevenue(const std::string& adFormat, double revenue,
                                               const std::string& placementId,
                                               const std::string& adUnitId) {
  // Stays empty for an unknown format, so the revenue is dropped with an error instead of being
  // booked under a wrong one. The comparison is exact: "banner" does not match "BANNER".
  std::optional<AMRAdFormat> format;
  if (adFormat == "BANNER" || adFormat == "MREC")
    format = AMRAdFormat::BANNER;
  else if (adFormat == "INTER")
    format = AMRAdFormat::INTER;
  else if (adFormat == "REWARDED")
    format = AMRAdFormat::REWARDED;
  else if (adFormat == "APPOPEN")
    format = AMRAdFormat::APPOPEN;
  else if (adFormat == "LEADER")
    format = AMRAdFormat::LEADER;
  if (!format) {
    Utilities::LogManager::GetLogger("AdmostAnalyticsService")
        .Error(adFormat + " is not recognized. Failed to send admob mediation revenue.");
    return;
  }
  // Goes straight to the SDK without WhenInitialized, so unlike SendCustom this call is not held
  // until the back end has started.
  platform::admost::AMRAnalytics::TrackAdmobMediationRevenue(*format, revenue, placementId,
                                                             adUnitId);
}

}  // namespace CorvellaGames::TracelyModule
