// Registers the start-up hooks of the presentation services with the engine; the app calls it
// once before the Engine starts, beside the framework's (static registration would be dropped
// by the linker from a static library).
//   BeforeSceneLoad: Vibrator::Inject (debug page, auto-initialization) and
//   Glossara::InjectDefault (the language-file service, then the language choice),
//   Bellrin::Inject (notifications: debug page, remote fields, auto-initialization) and
//   SampleNotifications::Inject (the game's notification set).
// Calling it again does nothing. Main thread.
#pragma once

namespace CorvellaGames::Presentation {

void RegisterPresentationStartupHooks();

}  // namespace CorvellaGames::Presentation
