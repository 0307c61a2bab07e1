// The frame loop: owns the world (scenes and objects), the clock, the routine scheduler and the
// subsystems. One Engine is current at a time (the last one constructed); the static facades
// (Time, SceneManager, GameObject::Create, Routines, Input, Application::Quit) act on it.
// Tests build one with deterministic options and drive it with Step/RunFrames/RunSeconds; the
// runner calls Run. Main thread only, except RequestQuitAsync (signal handlers).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Subsystem.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Clock.h"

namespace engine {

namespace net {
class HttpEngine;
}

struct EngineOptions {
  bool deterministic = false;      // fixed frame time and a virtual real clock
  double frameSeconds = 1.0 / 60;  // frame length when deterministic; frame budget when paced
  bool paceFrames = false;         // real clock: sleep so a frame lasts at least frameSeconds
  std::string firstScene;          // built by Start; empty: stay in an empty scene
  bool runStartupHooks = true;     // run the registered StartupHooks in Start
  bool savePreferencesOnQuit = true;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();  // Shutdown() if not done yet
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // Start-up hooks (Earliest, BeforeSceneLoad), the first scene, AfterSceneLoad hooks. Runs
  // once; Step calls it when needed.
  void Start();
  // One frame. Returns false once the engine has quit (then it does nothing).
  bool Step();
  void RunFrames(uint64_t frames);
  // Runs frames until this much real time has passed (virtual time when deterministic).
  void RunSeconds(double seconds);
  // Runs until Quit (or a signal through RequestQuitAsync). Returns 0.
  int Run();

  // Ends the run at the end of the current frame: OnApplicationQuit to every component, then
  // the preferences are saved. Shutdown destroys the objects.
  void Quit();
  bool HasQuit() const { return quitDone_; }
  // The process exit code the runner returns: 0 unless a part of the run failed in a way the
  // caller must see (a screenshot that could not be saved). Non-zero codes are kept.
  void SetExitCode(int code) {
    if (exitCode_ == 0) exitCode_ = code;
  }
  int ExitCode() const { return exitCode_; }
  // Async-signal-safe: asks the current engine's loop to Quit at the end of its frame.
  static void RequestQuitAsync();
  // Quits if needed, then, in order: subsystems' OnShutdown; outside work stopped (the HTTP
  // engine cancels what is in flight, ShutdownHooks stop and join the other threads, the
  // worker pool runs its queue and joins); the main-thread queue run once more, so callers get
  // their last answers (a cancelled request's failed response) while the objects exist; objects
  // destroyed; subsystems destroyed; outside work stopped again. Idempotent.
  void Shutdown();

  // Focus and pause changes (from the window/platform layer or tests), sent to components.
  void SetFocus(bool hasFocus);
  void SetPaused(bool paused);
  bool HasFocus() const { return focused_; }
  bool IsPaused() const { return paused_; }

  World& GetWorld() { return *world_; }
  RoutineScheduler& Routines() { return *routines_; }
  Clock& GetClock() { return clock_; }
  const EngineOptions& Options() const { return options_; }
  bool Started() const { return started_; }

  template <class T>
  T* AddSubsystem(std::unique_ptr<T> subsystem, int order = 0) {
    T* raw = subsystem.get();
    AddSubsystemImpl(std::move(subsystem), order);
    return raw;
  }
  template <class T>
  T* GetSubsystem() const {
    for (const auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.system.get())) return t;
    return nullptr;
  }

 private:
  struct Entry {
    std::unique_ptr<Subsystem> system;
    int order;
  };
  void AddSubsystemImpl(std::unique_ptr<Subsystem> subsystem, int order);
  template <class F>
  void EachSubsystem(const char* phase, F&& f);
  void FinishQuit();
  void StopOutsideWork();

  EngineOptions options_;
  Clock clock_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<World> world_;
  std::unique_ptr<net::HttpEngine> http_;  // the process's web requests while this engine lives
  std::vector<Entry> subsystems_;
  Engine* previous_ = nullptr;
  bool started_ = false;
  bool quitRequested_ = false;
  bool quitDone_ = false;
  bool shutDown_ = false;
  bool focused_ = true;
  bool paused_ = false;
  int exitCode_ = 0;
};

}  // namespace engine
