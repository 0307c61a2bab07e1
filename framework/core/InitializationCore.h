// The initialization state machine that Module, Service and SDKBridge share: the state as an
// observable value, the failure reason, the start and end stamps with the closing log line,
// WhenReady / WhenInitialized (each callback fires exactly once) and the restart when the
// device comes back online. Not used directly: derive from one of the three bases.
//
// Threads: listeners may be added from any thread (lock-free callback lists). SetState and
// every listener run on the thread that reports the result; units report on the main thread.
// Lifetime: units are never destroyed, so listeners may capture them freely.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "engine/MainThread.h"
#include "framework/core/IAsyncInitialize.h"
#include "framework/logging/ILog.h"
#include "framework/managers/NetworkReachability.h"
#include "framework/utilities/CallbackList.h"
#include "framework/utilities/Subject.h"

namespace CorvellaGames::Kitsmith {

class InitializationCore : public IAsyncInitialize {
 public:
  // What a unit's Initialize body gets: call it with the final state (Initialized, or
  // FailedToInitialize after SetFailureReason), synchronously or later, on the main thread.
  using SetResult = std::function<void(InitializationResult)>;

  InitializationCore();
  InitializationCore(const InitializationCore&) = delete;
  InitializationCore& operator=(const InitializationCore&) = delete;

  // The unit's named logger.
  virtual CorvellaGames::Utilities::ILog& Logger() = 0;
  // Starts the initialization once; later calls only log an error.
  virtual void Initialize() = 0;

  // Calls back once with the first final state: at once when final, else at the next final
  // state (a NoInternet failure counts; the callback does not wait for the restart).
  void WhenReady(Utilities::Callback<InitializationResult> callback) override;

  // The observable state; its subscribers hear only changes.
  Utilities::Subject<InitializationResult>& State() { return initResult_; }
  // True exactly in state Initialized.
  bool Ready() const { return initResult_.Value() == InitializationResult::Initialized; }
  Kitsmith::FailureReason FailureReason() const { return failureReason_.load(); }
  // Concrete units set ThirdParty or NoService before reporting FailedToInitialize.
  void SetFailureReason(Kitsmith::FailureReason reason) {
    SJ_MAIN_THREAD_ONLY("InitializationCore::SetFailureReason");
    failureReason_.store(reason);
  }
  // Seconds from the start to the final state; 0 while a start runs.
  double InitializationDuration() const;
  // True after a restart on reconnection (modules and bridges); never cleared.
  bool LateInitialized() const { return lateInitialized_.load(); }

 protected:
  // Stores the state; for a final state stamps the end and logs the closing line; then tells
  // the state listeners (also when the value did not change).
  void SetState(InitializationResult result);
  // A SetResult bound to this unit's SetState.
  SetResult MakeSetResult();

  // Steps 1 and 2 of every start: refuses (with the error line) unless NotInitialized, then
  // FailureReason Unknown, state Initializing and the start stamp. False when refused.
  bool BeginInitialize();
  // The "Initializing..." line ("LateInitializing..." after a restart on reconnection).
  void LogInitializing();
  // Runs the body, turning an exception into a failure, since units never throw to callers.
  void RunBody(const std::function<void(SetResult)>& body);
  // When offline: logs "App is offline, will initialize again after being online." (Warn or
  // Error), fails with NoInternet and listens for the network. True when it failed.
  bool FailWhenOffline(bool logAsError);

  // Registers a listener that runs the action when the state becomes Initialized. The two
  // lines are the service's: a warning at registration and an info line after the run, both
  // only when methodName is not empty and the action had to wait.
  void WhenInitializedImpl(std::function<void()> action, const std::string& methodName,
                           bool logWaits);

  // "Late " before the closing line after a restart; services never set LateInitialized.
  std::atomic<bool> lateInitialized_{false};

 private:
  void FinalizeInitialization(InitializationResult result);
  void OnNetworkReachabilityChanged(Managers::NetworkReachability reachability);
  static int64_t NowMicros();

  Utilities::CallbackList<InitializationResult> initStateEvent_;
  Utilities::Subject<InitializationResult> initResult_{InitializationResult::NotInitialized};
  std::atomic<InitializationResult> guard_{InitializationResult::NotInitialized};
  std::atomic<Kitsmith::FailureReason> failureReason_{Kitsmith::FailureReason::Unknown};
  std::atomic<int64_t> startMicros_{0};
  std::atomic<int64_t> endMicros_{0};
};

}  // namespace CorvellaGames::Kitsmith
