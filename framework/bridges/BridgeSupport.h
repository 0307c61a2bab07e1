// Small pieces the SDK bridges share: a result callback that reports only once (a later
// result is logged as an error, so an outside SDK's late or repeated callback cannot change a
// state others already acted on), and the wait for the consent module. Main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/MainThread.h"
#include "framework/consent/IConsentModule.h"
#include "framework/core/InitializationCore.h"
#include "framework/logging/ILog.h"

namespace CorvellaGames::Kitsmith {

class ReportOnce {
 public:
  using SetResult = InitializationCore::SetResult;

  explicit ReportOnce(InitializationCore& unit) : unit_(unit) {}

  // A new run (also a restart after reconnection) starts unreported.
  void Keep(SetResult setResult) {
    setResult_ = std::move(setResult);
    reported_ = false;
  }
  bool Reported() const { return reported_; }

  // Reports the result when nothing was reported in this run; else only logs it.
  void Report(InitializationResult result) {
    SJ_MAIN_THREAD_ONLY("SDK bridge result");
    if (reported_) {
      unit_.Logger().Error(
          std::string("Ignoring a further result after the bridge has reported: ") +
          ToString(result));
      return;
    }
    reported_ = true;
    if (setResult_) setResult_(result);
  }
  // Initialized; true when this was the run's report.
  bool Succeed() {
    bool first = !reported_;
    Report(InitializationResult::Initialized);
    return first;
  }
  // FailedToInitialize with the reason (the reason too only when this is the run's report).
  void Fail(FailureReason reason) {
    if (!reported_) unit_.SetFailureReason(reason);
    Report(InitializationResult::FailedToInitialize);
  }

 private:
  InitializationCore& unit_;
  SetResult setResult_;
  bool reported_ = false;
};

// Runs then() once the consent module has reported (success or failure); at once when there
// is no consent module in this build.
inline void WhenConsentReady(CorvellaGames::Utilities::ILog& log, const std::string& bridgeName,
                             std::function<void()> then) {
  IConsentModule* consent = ConsentModule::Get();
  if (!consent) {
    log.Warn("DataUsageConsentManager is not available; " + bridgeName +
             " continues without consent answers");
    then();
    return;
  }
  if (!consent->Ready()) {
    log.Warn("DataUsageConsentManager is required for " + bridgeName +
             ". Will continue after DataUsageConsentManager initialization");
  }
  consent->WhenReady([then = std::move(then)](InitializationResult) { then(); });
}

inline DataUsageConsent::UserResponse ConsentFor(std::string_view templateId) {
  IConsentModule* consent = ConsentModule::Get();
  return consent ? consent->GetConsent(templateId) : DataUsageConsent::UserResponse::Unknown;
}

}  // namespace CorvellaGames::Kitsmith
