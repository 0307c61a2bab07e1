// Static start-up hooks that any module registers; Engine::Start runs them in three phases:
// Earliest (before anything else), BeforeSceneLoad (before the first scene is built) and
// AfterSceneLoad (once the first scene's objects are awake and enabled, before their Start).
// Within a phase hooks run in registration order, which callers must not rely on.
//
// Note for static libraries: a hook registered from a static initializer (SJ_STARTUP_HOOK) only
// runs if the linker keeps its object file, so put it in a file that something else references
// or register it from an explicit function the program calls.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class StartupPhase { Earliest, BeforeSceneLoad, AfterSceneLoad };

class StartupHooks {
 public:
  using Hook = std::function<void()>;
  // Returns an id for Unregister. The name is used in log lines.
  static int Register(StartupPhase phase, std::string name, Hook hook);
  static void Unregister(int id);
  // Runs the phase's hooks; a throwing hook is logged and the others still run.
  static void Run(StartupPhase phase);
};

// Registers a hook from a static initializer: SJ_STARTUP_HOOK(BeforeSceneLoad, MyInject)
#define SJ_STARTUP_HOOK(phase, function)                                        \
  static const int sjStartupHook_##function = ::engine::StartupHooks::Register( \
      ::engine::StartupPhase::phase, #function, [] { function(); })

}  // namespace engine
