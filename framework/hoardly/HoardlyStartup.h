// Registers the inventory's start-up hooks with the engine; the app calls it once before the
// Engine starts (static registration would be dropped by the linker from a static library).
//   BeforeSceneLoad: Hoardly.Inject (debug page, auto-initialization) and ItemDatabase.Inject
//   (the catalogue). The settings asset is made findable by name for the remote-settings
//   module's configList at once, so that the order of the hooks does not matter.
// Calling it again does nothing. Main thread.
#pragma once

namespace CorvellaGames::HoardlyModule {

void RegisterHoardlyStartupHooks();

}  // namespace CorvellaGames::HoardlyModule
