/*
 * Runs the game one frame at a time and takes it down in a fixed order. Step passes control from
 * the clock and queued callbacks through input, subsystems, world and routines, and Shutdown stops
 * outside threads before the objects they may answer to are destroyed. Quitting has two stages: a
 * flag records the request, and FinishQuit then acts on it once, at the end of a frame or directly
 * when a started engine is between frames. A file-level pointer names the current engine, and each
 * engine puts back its predecessor when destroyed.
 */
#include "engine/app/Engine.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/app/ShutdownHooks.h"
#include "engine/app/StartupHooks.h"
#include "engine/async/WorkerPool.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/net/HttpEngine.h"
#include "engine/storage/Preferences.h"

namespace engine {
namespace {
Engine* current = nullptr;
// Lives outside the Engine so that a signal handler needs no object: it only stores true, and Step
// reads it on its own thread.
std::atomic<bool> quitSignal{false};
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      clock_(options_.deterministic, options_.frameSeconds),
      routines_(std::make_unique<RoutineScheduler>()),
      http_(std::make_unique<net::HttpEngine>()),
      previous_(current) {
  current = this;
  world_ = std::make_unique<World>();
  // A request left over from an earlier engine would otherwise end this one after its first frame.
  quitSignal.store(false);
  Input::Reset();
}

Engine::~Engine() {
  Shutdown();
  world_.reset();
  routines_.reset();
  // Restoring the saved pointer requires engines to be destroyed in the reverse order of their
  // construction.
  current = previous_;
}

Engine* Engine::Current() {
  return current;
}

void Engine::AddSubsystemImpl(std::unique_ptr<Subsystem> subsystem, int order) {
  if (!subsystem) return;
  // upper_bound places a newcomer after those of equal order, so equals keep the order they were
  // added in. With orders 0, 0, 5 a new 0 goes to index 2.
  auto at = std::upper_bound(subsystems_.begin(), subsystems_.end(), order,
                             [](int o, const Entry& e) { return o < e.order; });
  Subsystem* raw = subsystem.get();
  subsystems_.insert(at, Entry{std::move(subsystem), order});
  if (started_) raw->OnStart();
}

template <class F>
void Engine::EachSubsystem(const char* phase, F&& f) {
  // An index stays usable if a callback adds a subsystem and the vector reallocates, where an
  // iterator would not.
  for (size_t i = 0; i < subsystems_.size(); ++i) {
    Subsystem* s = subsystems_[i].system.get();
    try {
      f(s);
    } catch (const std::exception& e) {
      Log::Exception(std::string(s->Name()) + " " + phase + " threw: " + e.what());
    }
  }
}

void Engine::Start() {
  if (started_) return;
  // Set before any hook runs, so a hook that calls Start or Step does not begin the start-up
  // again.
  started_ = true;
  MainThread::BindToCurrentThread();
  EachSubsystem("OnStart", [](Subsystem* s) { s->OnStart(); });
  if (options_.runStartupHooks) {
    StartupHooks::Run(StartupPhase::Earliest);
    StartupHooks::Run(StartupPhase::BeforeSceneLoad);
  }
  if (!options_.firstScene.empty()) SceneManager::LoadScene(options_.firstScene);
  if (options_.runStartupHooks) StartupHooks::Run(StartupPhase::AfterSceneLoad);
}

bool Engine::Step() {
  if (!started_) Start();
  if (quitDone_) return false;
  // Until this is set back to false, Quit only records the request, so components do not get their
  // quit message in the middle of an update.
  world_->SetInFrame(true);
  clock_.BeginFrame();
  const double frameStart = clock_.RealtimeSinceStartup();
  routines_->SetClock(clock_.FrameCount(), clock_.Time(), clock_.RealtimeSinceStartup());
  // Callbacks queued for the main thread run ahead of input and updates, so this frame already
  // sees their results.
  MainThread::RunPending();
  Input::BeginFrame();
  EachSubsystem("BeforeUpdate", [](Subsystem* s) { s->BeforeUpdate(); });

  while (clock_.NextFixedStep()) {
    world_->RunFixedUpdate();
    routines_->RunFixedStep();
  }
  clock_.EndFixedSteps();

  world_->RunStarts();
  world_->RunUpdate();
  routines_->RunUpdate();
  world_->RunLateUpdate();
  EachSubsystem("AfterLateUpdate", [](Subsystem* s) { s->AfterLateUpdate(); });
  EachSubsystem("Render", [](Subsystem* s) { s->Render(); });
  routines_->RunEndOfFrame();
  EachSubsystem("EndOfFrame", [](Subsystem* s) { s->EndOfFrame(); });
  world_->ProcessEndOfFrame();
  world_->SetInFrame(false);
  Input::EndFrame();

  // exchange reads and clears in one step, so a signal arriving in between is not lost.
  if (quitSignal.exchange(false)) quitRequested_ = true;
  if (quitRequested_) {
    FinishQuit();
    return false;
  }
  if (options_.paceFrames && !clock_.Deterministic()) {
    // At a budget of 1/60 s, a frame that took 10 ms sleeps for about 6.7 ms; one over budget does
    // not sleep.
    double budgetLeft = options_.frameSeconds - (clock_.RealtimeSinceStartup() - frameStart);
    if (budgetLeft > 0) std::this_thread::sleep_for(std::chrono::duration<double>(budgetLeft));
  }
  return true;
}

void Engine::RunFrames(uint64_t frames) {
  for (uint64_t i = 0; i < frames; ++i)
    if (!Step()) return;
}

void Engine::RunSeconds(double seconds) {
  if (!started_) Start();
  double end = clock_.RealtimeSinceStartup() + seconds;
  // The tolerance absorbs rounding: sixty steps of 1/60 may sum to just under 1, which would cost
  // an extra frame.
  while (clock_.RealtimeSinceStartup() + 1e-9 < end)
    if (!Step()) return;
}

int Engine::Run() {
  while (Step()) {
  }
  return 0;
}

void Engine::Quit() {
  quitRequested_ = true;
  // Between frames the call finishes the quit itself instead of waiting for another Step. Before
  // Start the flag simply stays set, and the first frame ends the run.
  if (!world_->InFrame() && started_ && !quitDone_) FinishQuit();
}

void Engine::RequestQuitAsync() {
  quitSignal.store(true);
}

void Engine::FinishQuit() {
  if (quitDone_) return;
  // Set before SendQuit, so a component calling Quit from its handler does not start a second
  // round.
  quitDone_ = true;
  world_->SendQuit();
  if (options_.savePreferencesOnQuit) Preferences::Save();
}

void Engine::Shutdown() {
  if (shutDown_) return;
  if (started_ && !quitDone_) FinishQuit();
  shutDown_ = true;
  for (auto it = subsystems_.rbegin(); it != subsystems_.rend(); ++it) {
    try {
      it->system->OnShutdown();
    } catch (const std::exception& e) {
      Log::Exception(std::string(it->system->Name()) + " OnShutdown threw: " + e.what());
    }
  }
  // No outside thread outlives the engine: web requests still in flight are cancelled, the
  // stand-ins' and modules' threads are stopped and joined, the workers finish their queue.
  // Their last answers (the cancelled requests' failed responses among them) are delivered
  // while the objects still exist.
  StopOutsideWork();
  MainThread::RunPending();
  world_->DestroyAll();
  routines_->StopAll();
  while (!subsystems_.empty()) subsystems_.pop_back();  // last added goes first
  StopOutsideWork();  // whatever the last answers or OnDestroy started again
}

// Shutdown calls this twice, so all three calls must tolerate being repeated.
void Engine::StopOutsideWork() {
  if (http_) http_->Shutdown();
  ShutdownHooks::Run();
  WorkerPool::Shutdown();
}

void Engine::SetFocus(bool hasFocus) {
  if (focused_ == hasFocus) return;
  focused_ = hasFocus;
  world_->SendFocus(hasFocus);
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  world_->SendPause(paused);
}

}  // namespace engine
