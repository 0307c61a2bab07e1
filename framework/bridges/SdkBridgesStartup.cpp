/*
 * Queues the start of the four bridges for the phase after the scene load. Registering starts no
 * bridge by itself: the hooks capture nothing and make their call when the phase runs.
 */
#include "framework/bridges/SdkBridgesStartup.h"

#include "engine/app/StartupHooks.h"
#include "framework/bridges/CGAdmostBridge.h"
#include "framework/bridges/CGFacebookBridge.h"
#include "framework/bridges/CGFirebaseBridge.h"
#include "framework/bridges/CGServicesBridge.h"

namespace CorvellaGames::Kitsmith {

void RegisterSdkBridgeStartupHooks() {
  static bool registered = false;
  // A second registration would run the hooks twice. The flag is a plain bool without a lock, so
  // calls must stay on one thread.
  if (registered) return;
  registered = true;
  using engine::StartupHooks;
  using engine::StartupPhase;
  StartupHooks::Register(StartupPhase::AfterSceneLoad, "CGAdmostBridge.Inject",
                         [] { CGAdmostBridge::Inject(); });
  StartupHooks::Register(StartupPhase::AfterSceneLoad, "CGFacebookBridge.Inject",
                         [] { CGFacebookBridge::Inject(); });
  StartupHooks::Register(StartupPhase::AfterSceneLoad, "CGFirebaseBridge.Init",
                         [] { CGFirebaseBridge::Init(); });
  StartupHooks::Register(StartupPhase::AfterSceneLoad, "CGServicesBridge.Init",
                         [] { CGServicesBridge::Init(); });
}

}  // namespace CorvellaGames::Kitsmith
