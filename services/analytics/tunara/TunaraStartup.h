// Registers the remote-settings module's start-up hooks with the engine; the app calls it once
// before the Engine starts (static registration would be dropped by the linker from a static
// library).
//   BeforeSceneLoad: Tunara.PreInitialize (cached values into the listed assets) and the two
//   providers' registrations (FirebaseRemoteConfigService, AdmostRemoteConfigService).
//   AfterSceneLoad: Tunara.Inject (debug page, auto-initialization).
// Calling it again does nothing. Main thread.
#pragma once

namespace CorvellaGames::TunaraModule {

void RegisterTunaraStartupHooks();

}  // namespace CorvellaGames::TunaraModule
