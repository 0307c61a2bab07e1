/*
 * Drives an initialization from NotInitialized through Initializing to a final result, times it
 * and wakes the waits. BeginInitialize claims the start, RunBody hands the body a callback, and
 * that callback leads to SetState, through which every state change passes. After an offline
 * failure the network event puts the state back and calls Initialize again. guard_ and initResult_
 * follow the same states: the first makes the claim atomic, the second is what the waits read.
 */
#include "framework/core/InitializationCore.h"

#include "engine/MainThread.h"

#include <exception>
#include <memory>

#include "engine/time/Time.h"
#include "framework/managers/InternetConnectionManager.h"

namespace CorvellaGames::Kitsmith {

using Managers::InternetConnectionManager;
using Managers::NetworkReachability;
using Utilities::Callback;
using Utilities::Connection;

namespace {
constexpr const char* kOffline = "App is offline, will initialize again after being online.";
}

InitializationCore::InitializationCore() = default;

int64_t InitializationCore::NowMicros() {
  // The engine's real-time clock: wall time in a real run, virtual time in a deterministic one.
  return static_cast<int64_t>(engine::Time::RealtimeSinceStartupAsDouble() * 1e6);
}

double InitializationCore::InitializationDuration() const {
  // Start 1,000,000 and end 2,500,000 give 1.5 seconds. BeginInitialize sets both stamps to the
  // same time, so the result is 0 until a final state moves the end.
  return static_cast<double>(endMicros_.load() - startMicros_.load()) / 1e6;
}

InitializationCore::SetResult InitializationCore::MakeSetResult() {
  return [this](InitializationResult result) { SetState(result); };
}

void InitializationCore::SetState(InitializationResult result) {
  SJ_MAIN_THREAD_ONLY("InitializationCore::SetState");
  // Done before the state is published, so a wait woken by the raise below already reads the
  // finished duration.
  if (IsFinal(result)) FinalizeInitialization(result);
  guard_.store(result);
  initResult_.SetValue(result);
  // Raised for intermediate states too, so each listener has to filter for the state it wants.
  if (!initStateEvent_.Empty()) initStateEvent_.Raise(initResult_.Value());
}

void InitializationCore::FinalizeInitialization(InitializationResult result) {
  endMicros_.store(NowMicros());
  const char* late = lateInitialized_.load() ? "Late " : "";
  if (result == InitializationResult::Initialized) {
    Logger().InfoFormat("{0}Initialization completed in {1} seconds.", late,
                        InitializationDuration());
  } else {
    Logger().ErrorFormat("{0}Initialization failed with reason: {1}. It took {2} seconds.", late,
                         ToString(FailureReason()), InitializationDuration());
  }
}

bool InitializationCore::BeginInitialize() {
  auto expected = InitializationResult::NotInitialized;
  // Only one caller can move the guard away from NotInitialized. A call during a run or after a
  // final result gets false, and a failed run can start again only once the state has been put
  // back.
  if (!guard_.compare_exchange_strong(expected, InitializationResult::Initializing)) {
    Logger().Error("Initialization already started or done!");
    return false;
  }
  // Clears the reason left by an earlier run, so a new failure is not logged with the old one.
  SetFailureReason(FailureReason::Unknown);
  SetState(InitializationResult::Initializing);
  int64_t now = NowMicros();
  startMicros_.store(now);
  endMicros_.store(now);
  return true;
}

void InitializationCore::LogInitializing() {
  Logger().Info(lateInitialized_.load() ? "LateInitializing..." : "Initializing...");
}

void InitializationCore::RunBody(const std::function<void(SetResult)>& body) {
  try {
    body(MakeSetResult());
  } catch (const std::exception& e) {
    Logger().Error("Initialization threw an exception.", e);
    // A final result reported before the throw stands. This covers only what the body throws
    // before it returns, not what its later callbacks throw.
    if (!IsFinal(initResult_.Value())) SetState(InitializationResult::FailedToInitialize);
  } catch (...) {
    Logger().Error("Initialization threw an unknown exception.");
    if (!IsFinal(initResult_.Value())) SetState(InitializationResult::FailedToInitialize);
  }
}

// Returns true when the run has been ended here and the caller must stop, false when the network
// is reachable and nothing was changed.
bool InitializationCore::FailWhenOffline(bool logAsError) {
  if (InternetConnectionManager::NetworkReachability() != NetworkReachability::NotReachable)
    return false;
  if (logAsError)
    Logger().Error(kOffline);
  else
    Logger().Warn(kOffline);
  // Set before the state, because SetState logs the reason while finalizing.
  SetFailureReason(FailureReason::NoInternet);
  SetState(InitializationResult::FailedToInitialize);
  InternetConnectionManager::NetworkReachabilityChanged().Add(
      Callback<NetworkReachability>::Bind(this, &InitializationCore::OnNetworkReachabilityChanged));
  return true;
}

void InitializationCore::OnNetworkReachabilityChanged(NetworkReachability reachability) {
  if (reachability == NetworkReachability::NotReachable) return;
  // Removed before Initialize runs: if the new run goes offline again, FailWhenOffline adds the
  // handler afresh, and a later removal would drop that one.
  InternetConnectionManager::NetworkReachabilityChanged().Remove(
      Callback<NetworkReachability>::Bind(this, &InitializationCore::OnNetworkReachabilityChanged));
  SetFailureReason(FailureReason::Unknown);
  // Without this step BeginInitialize would refuse the restart, since the guard still holds the
  // failure.
  SetState(InitializationResult::NotInitialized);
  lateInitialized_.store(true);
  Initialize();
}

// A failure is final as well, so an offline start answers these waits, and they are not called
// again when the late start succeeds.
void InitializationCore::WhenReady(Callback<InitializationResult> callback) {
  if (!callback) return;
  InitializationResult now = initResult_.Value();
  if (IsFinal(now)) {
    callback(now);
    return;
  }
  // Added before the state is looked at again, so a result reported meanwhile on another
  // thread is not missed; the flag keeps it to one call either way.
  auto fired = std::make_shared<std::atomic<bool>>(false);
  auto self = std::make_shared<Connection>();
  *self = initStateEvent_.Add([fired, self, callback](InitializationResult result) {
    if (!IsFinal(result) || fired->exchange(true)) return;
    self->Disconnect();
    callback(result);
  });
  now = initResult_.Value();
  if (IsFinal(now) && !fired->exchange(true)) {
    self->Disconnect();
    callback(now);
  }
}

// Unlike WhenReady, a state event that arrives while Ready() is false leaves this wait in place,
// so the action can still run after a later start.
void InitializationCore::WhenInitializedImpl(std::function<void()> action,
                                             const std::string& methodName, bool logWaits) {
  if (!action) return;
  if (Ready()) {
    action();
    return;
  }
  const bool announce = logWaits && !methodName.empty();
  if (announce) Logger().Warn(methodName + " will be invoked after successful initialization");
  auto fired = std::make_shared<std::atomic<bool>>(false);
  auto self = std::make_shared<Connection>();
  auto run = [this, fired, self, action, announce, methodName] {
    // The state event and the check at the end can both get here; the exchange lets just one of
    // them run the action.
    if (fired->exchange(true)) return;
    self->Disconnect();
    action();
    if (announce) Logger().Info(methodName + " invoked after successful initialization");
  };
  *self = initStateEvent_.Add([this, run](InitializationResult) {
    if (Ready()) run();
  });
  // Catches a state that became ready between the first check and the subscription, whose event
  // this wait did not see.
  if (Ready()) run();
}

}  // namespace CorvellaGames::Kitsmith
