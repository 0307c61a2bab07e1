// Registers the start-up hooks of the analytics module with the engine; the app calls it once
// before the Engine starts, beside the other modules' (static registration would be dropped
// by the linker from a static library).
//   BeforeSceneLoad: Tracely.Inject (debug page, auto-initialization, the hand-over to the
//   notification module) and the seven back ends' registrations (Adjust, Firebase, Admost and
//   the four null ones).
// Calling it again does nothing. Main thread.
#pragma once

namespace CorvellaGames::TracelyModule {

void RegisterAnalyticsStartupHooks();

}  // namespace CorvellaGames::TracelyModule
