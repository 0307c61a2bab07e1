#include "services/analytics/tunara/TunaraStartup.h"

#include "engine/app/StartupHooks.h"
#include "services/analytics/tunara/AdmostRemoteConfigService.h"
#include "services/analytics/tunara/FirebaseRemoteConfigService.h"
#include "services/analytics/tunara/Tunara.h"

namespace CorvellaGames::TunaraModule {

void RegisterTunaraStartupHooks() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The module provides itself to the framework's remote-settings gate when it is made; make it
  // now, so that a framework module started by any hook waits for it.
  Tunara::Instance();
  using engine::StartupHooks;
  using engine::StartupPhase;
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "Tunara.PreInitialize",
                         [] { Tunara::PreInitialize(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "FirebaseRemoteConfigService.Register",
                         [] { FirebaseRemoteConfigService::Register(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "AdmostRemoteConfigService.Register",
                         [] { AdmostRemoteConfigService::Register(); });
  StartupHooks::Register(StartupPhase::AfterSceneLoad, "Tunara.Inject", [] { Tunara::Inject(); });
}

}  // namespace CorvellaGames::TunaraModule
