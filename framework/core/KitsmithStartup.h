// Registers the framework's start-up hooks with the engine; the app calls it once before the
// Engine starts (static registration would be dropped by the linker from a static library).
//   Earliest: the network clock's query (DateTimeUtility::Start).
//   BeforeSceneLoad: the "Global Events Manager" object, the reachability poll, the
//   main-thread dispatcher.
//   AfterSceneLoad: the pause tracker and the four SDK bridges (RegisterSdkBridgeStartupHooks).
// Calling it again does nothing. Main thread.
#pragma once

namespace CorvellaGames::Kitsmith {

void RegisterKitsmithStartupHooks();

}  // namespace CorvellaGames::Kitsmith
