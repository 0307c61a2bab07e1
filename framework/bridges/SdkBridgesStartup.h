// Registers the start-up hooks of the four SDK bridges (after the first scene's objects
// exist: CGAdmostBridge.Inject, CGFacebookBridge.Inject, CGFirebaseBridge.Init,
// CGServicesBridge.Init). RegisterKitsmithStartupHooks calls it; calling it again does nothing.
// Main thread, before the Engine starts.
#pragma once

namespace CorvellaGames::Kitsmith {

void RegisterSdkBridgeStartupHooks();

}  // namespace CorvellaGames::Kitsmith
