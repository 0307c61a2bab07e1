// The shared shape of Tunara's providers: a service of the Tunara module that registers under
// TService::ServiceName and answers the provider contract through its initialization state.
// Each provider adds its start and GetValue. Main thread, as every service.
#pragma once

#include <utility>

#include "framework/core/Service.h"
#include "services/analytics/tunara/IRemoteSettingsService.h"
#include "services/analytics/tunara/Tunara.h"
#include "services/analytics/tunara/TunaraDebugger.h"

namespace CorvellaGames::TunaraModule {

template <class TService>
class RemoteSettingsService
    : public Kitsmith::Service<TService, Tunara, TunaraConfig, TunaraDebugger>,
      public IRemoteSettingsService {
  using Base = Kitsmith::Service<TService, Tunara, TunaraConfig, TunaraDebugger>;

 public:
  void RegisterToModule() override { Tunara::RegisterService(TService::ServiceName, this); }

  void Initialize() override { Base::Initialize(); }
  bool Ready() const override { return Kitsmith::InitializationCore::Ready(); }
  void WhenReady(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> callback) override {
    Kitsmith::InitializationCore::WhenReady(std::move(callback));
  }
};

}  // namespace CorvellaGames::TunaraModule
