// Base of a back end that serves one module (analytics, remote settings, consent, mediation):
// Service<TService, TModule, TModuleConfig, TModuleDebugger>. Like Module (one Instance,
// Initialize() once, State, Ready, FailureReason, WhenReady) without a settings asset of its
// own and without a network test; it adds a time-out on a named TimeoutManager context (the
// shared "InitializationContext": 10 s from its first listener) that fails it with Timeout.
// A service that succeeds after its time-out still becomes Initialized.
//
//   class FirebaseAnalyticsService
//       : public Service<FirebaseAnalyticsService, Tracely, TracelyConfig, TracelyDebugger> {
//    public:
//     using Service::Initialize;
//     ILog& Logger() override { return LogManager::GetLogger("Tracely-Firebase"); }
//     void RegisterToModule() override { Module().Register(this); }
//    protected:
//     void Initialize(SetResult setResult) override;
//   };
//
// Main thread: StartTimeout and StopTimeout use TimeoutManager, which lives on the main thread.
#pragma once

#include <atomic>
#include <string>

#include "framework/core/InitializationCore.h"
#include "framework/managers/TimeoutManager.h"

namespace CorvellaGames::Kitsmith {

template <class TService, class TModule, class TModuleConfig, class TModuleDebugger>
class Service : public InitializationCore {
 public:
  static TService& Instance() {
    static TService* instance = new TService();  // thread-safe lazy; never destroyed
    return *instance;
  }
  // The served module and its settings asset (null while missing).
  static TModule& Module() { return TModule::Instance(); }
  static TModuleConfig* ModuleConfig() { return TModule::Config(); }

  // Hands the instance to its module (called from the service's start-up hook).
  virtual void RegisterToModule() = 0;

  void Initialize() override {
    if (!BeginInitialize()) return;
    Logger().Info("Initializing...");
    RunBody([this](SetResult setResult) { Initialize(std::move(setResult)); });
  }

  // Runs the action when the service is Initialized: at once, or held (any number, in order)
  // until the first later change after which it is. With a methodName, waiting logs the
  // warning "<methodName> will be invoked after successful initialization" and the run the
  // info line "<methodName> invoked after successful initialization".
  void WhenInitialized(std::function<void()> action, const std::string& methodName = {}) {
    WhenInitializedImpl(std::move(action), methodName, /*logWaits=*/true);
  }

  bool AbortInitializationOnTimeout() const { return abortOnTimeout_.load(); }

  // Listens on the named time-out context (made with 10 s when new; a context that already
  // fired calls back at once). Registered once per context however often it is called.
  void StartTimeout(const std::string& contextName, bool abortInitializationOnTimeout = true) {
    abortOnTimeout_.store(abortInitializationOnTimeout);
    if (auto* timeouts = Managers::TimeoutManager::Instance())
      timeouts->StartListeningForTimeout(contextName, TimeoutCallback());
  }
  void StopTimeout(const std::string& contextName) {
    if (auto* timeouts = Managers::TimeoutManager::Instance())
      timeouts->StopListeningForTimeout(contextName, TimeoutCallback());
  }

 protected:
  Service() = default;
  virtual void Initialize(SetResult setResult) = 0;

  // A time-out only acts on a start that is still running: a service that has already
  // reported (success or failure) keeps its result.
  void OnTimeout() {
    if (State().Value() != InitializationResult::Initializing) return;
    SetFailureReason(Kitsmith::FailureReason::Timeout);
    if (AbortInitializationOnTimeout()) SetState(InitializationResult::FailedToInitialize);
  }

 private:
  Utilities::Callback<> TimeoutCallback() {
    return Utilities::Callback<>::Bind(this, &Service::OnTimeout);
  }

  std::atomic<bool> abortOnTimeout_{true};
};

}  // namespace CorvellaGames::Kitsmith
