/*
 * Hands the engine a set of named callbacks, each tied to a start-up phase. Registering runs none
 * of the framework's start code itself; each lambda captures nothing and reaches its manager
 * through a static call when the engine invokes it. The bridges add their hooks through their own
 * function, under the same once-only guard.
 */
#include "framework/core/KitsmithStartup.h"

#include "engine/app/StartupHooks.h"
#include "framework/bridges/SdkBridgesStartup.h"
#include "framework/managers/GlobalEventsManager.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/managers/PauseStateManager.h"
#include "framework/utilities/DateTimeUtility.h"
#include "framework/utilities/MainThreadDispatcher.h"

namespace CorvellaGames::Kitsmith {

void RegisterKitsmithStartupHooks() {
  static bool registered = false;
  if (registered) return;
  // Set before the first Register, so even a nested call returns early. The flag is a plain bool
  // without synchronization, which is why calls belong on one thread.
  registered = true;
  using engine::StartupHooks;
  using engine::StartupPhase;
  StartupHooks::Register(StartupPhase::Earliest, "DateTimeUtility.Start",
                         [] { Utilities::DateTimeUtility::Start(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "GlobalEventsManager.Inject",
                         [] { Managers::GlobalEventsManager::Inject(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "InternetConnectionManager.Inject",
                         [] { Managers::InternetConnectionManager::Inject(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "MainThreadDispatcher",
                         [] { Utilities::MainThreadDispatcher::Instance(); });
  StartupHooks::Register(StartupPhase::AfterSceneLoad, "PauseStateManager.Inject",
                         [] { Managers::PauseStateManager::Inject(); });
  RegisterSdkBridgeStartupHooks();
}

}  // namespace CorvellaGames::Kitsmith
