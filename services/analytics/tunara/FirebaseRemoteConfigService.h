// The remote-settings provider over Firebase Remote Config: waits for the Firebase bridge, then
// sets the config settings and the module's recorded defaults, fetches (bounded by the fetch
// time-out), activates and reports. GetValue reads Firebase once the defaults are taken, and the
// recorded defaults before that or after a failed step.
// Main thread: the start and every step's continuation (the SDK's answers are posted back).
// The service lives for the run; ResetForTests replays a launch.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Service.h"
#include "framework/logging/LogManager.h"
#include "services/analytics/tunara/FirebaseRemoteConfigServiceConfig.h"
#include "services/analytics/tunara/IRemoteSettingsService.h"
#include "services/analytics/tunara/Tunara.h"
#include "services/analytics/tunara/TunaraDebugger.h"

namespace platform::firebase {
struct RemoteConfigTaskResult;
}

namespace CorvellaGames::TunaraModule {

class FirebaseRemoteConfigService
    : public Kitsmith::Service<FirebaseRemoteConfigService, Tunara, TunaraConfig, TunaraDebugger>,
      public IRemoteSettingsService {
 public:
  static constexpr const char* ServiceName = "FirebaseRemoteConfigService";

  static FirebaseRemoteConfigService& Instance() {
    return Kitsmith::ResettableInstance<FirebaseRemoteConfigService>::Get();
  }
  static void ResetForTests();
  // Registration hook (before the first scene).
  static void Register();

  CorvellaGames::Utilities::ILog& Logger() override {
    return CorvellaGames::Utilities::LogManager::GetLogger("Tunara-Firebase");
  }
  void RegisterToModule() override { Tunara::RegisterService(ServiceName, this); }

  void Initialize() override { Service::Initialize(); }
  bool Ready() const override { return InitializationCore::Ready(); }
  void WhenReady(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> callback) override {
    InitializationCore::WhenReady(std::move(callback));
  }
  RemoteValueResult GetValue(const Kitsmith::RemoteFieldType& type,
                             const std::string& key) override;

  // The settings asset, loaded once; null while missing.
  static FirebaseRemoteConfigServiceConfig* Settings();

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::ResettableInstance<FirebaseRemoteConfigService>;
  FirebaseRemoteConfigService() = default;

  void Configure();
  void SetDefaults();
  void Fetch();
  void AfterFetch();
  void Activate();
  void Finish();
  // Logs a failed step at Fatal and aborts with ThirdParty; true when the task faulted.
  bool StepFailed(const char* prefix, const platform::firebase::RemoteConfigTaskResult& result);
  void Abort(Kitsmith::FailureReason reason);

  std::string timeoutContext_;
  bool timeoutStarted_ = false;
  bool abortActivation_ = false;
  bool aborted_ = false;
  std::atomic<bool> firebaseDefaultConfigReady_{false};
  std::shared_ptr<bool> fetchPending_;  // the fetch under way; cleared by its answer or time-out
  SetResult initResult_;
};

}  // namespace CorvellaGames::TunaraModule
