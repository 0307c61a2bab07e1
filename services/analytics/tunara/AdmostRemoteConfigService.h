// The remote-settings provider over the Admost SDK's remote configuration: reports with the
// Admost bridge (bounded by the shared "InitializationContext" time-out) and reads each key
// through the SDK's typed getters, with the module's recorded default as the getter's default.
// Main thread for the start; GetValue from the module's passes. Lives for the run;
// ResetForTests replays a launch.
#pragma once

#include <string>

#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Service.h"
#include "framework/logging/LogManager.h"
#include "services/analytics/tunara/IRemoteSettingsService.h"
#include "services/analytics/tunara/Tunara.h"
#include "services/analytics/tunara/TunaraDebugger.h"

namespace CorvellaGames::TunaraModule {

class AdmostRemoteConfigService
    : public Kitsmith::Service<AdmostRemoteConfigService, Tunara, TunaraConfig, TunaraDebugger>,
      public IRemoteSettingsService {
 public:
  static constexpr const char* ServiceName = "AdmostRemoteConfigService";

  static AdmostRemoteConfigService& Instance() {
    return Kitsmith::ResettableInstance<AdmostRemoteConfigService>::Get();
  }
  static void ResetForTests();
  // Registration hook (before the first scene).
  static void Register();

  CorvellaGames::Utilities::ILog& Logger() override {
    return CorvellaGames::Utilities::LogManager::GetLogger("Tunara-Admost");
  }
  void RegisterToModule() override { Tunara::RegisterService(ServiceName, this); }

  void Initialize() override { Service::Initialize(); }
  bool Ready() const override { return InitializationCore::Ready(); }
  void WhenReady(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> callback) override {
    InitializationCore::WhenReady(std::move(callback));
  }
  RemoteValueResult GetValue(const Kitsmith::RemoteFieldType& type,
                             const std::string& key) override;

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::ResettableInstance<AdmostRemoteConfigService>;
  AdmostRemoteConfigService() = default;
  SetResult setResult_;
};

}  // namespace CorvellaGames::TunaraModule
