/*
 * Publishes the inventory's settings asset by name and queues its two scene-load injections, once
 * per process.
 */
#include "framework/hoardly/HoardlyStartup.h"

#include "engine/app/StartupHooks.h"
#include "framework/core/RemoteSettingsGate.h"
#include "framework/hoardly/Hoardly.h"

namespace CorvellaGames::HoardlyModule {

void RegisterHoardlyStartupHooks() {
  static bool registered = false;
  if (registered) return;
  // Set before the calls below, so a nested call returns at once; the plain flag has no lock,
  // which ties this to one thread.
  registered = true;
  Kitsmith::RemoteSettingsGate::AddAsset(
      "HoardlyConfig", []() -> Kitsmith::IRemoteSettingsAsset* { return Hoardly::Config(); });
  using engine::StartupHooks;
  using engine::StartupPhase;
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "Hoardly.Inject",
                         [] { Hoardly::Inject(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "ItemDatabase.Inject",
                         [] { ItemDatabase::Inject(); });
}

}  // namespace CorvellaGames::HoardlyModule
