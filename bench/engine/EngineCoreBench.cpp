// Frame-loop costs: the update pass per component, a frame with many routines parked on
// timers, and an engine's start up to its first frame.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

namespace {

engine::EngineOptions Deterministic() {
  engine::EngineOptions o;
  o.deterministic = true;
  o.runStartupHooks = false;
  o.savePreferencesOnQuit = false;
  return o;
}

struct Counter : engine::Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

// Target: at most 30 ns per active component.
void BM_UpdatePassPerComponent(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine e(Deterministic());
  for (int i = 0; i < count; ++i) engine::GameObject::Create("C")->AddComponent<Counter>();
  e.Step();  // runs Start for all
  for (auto _ : state) e.GetWorld().RunUpdate();
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations() * count),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePassPerComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Routine Sleeper() {
  co_await engine::WaitForSeconds{1e6f};
}

// Target: a whole frame under 20 us while 10,000 routines wait on timers and none wakes.
void BM_FrameWithParkedTimerRoutines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Engine e(Deterministic());
  for (int i = 0; i < count / 2; ++i) engine::Routines::Start(Sleeper());
  auto* host = engine::GameObject::Create("Host")->AddComponent<Counter>();
  for (int i = 0; i < count - count / 2; ++i) host->StartRoutine(Sleeper());
  e.Step();
  for (auto _ : state) e.Step();
  state.counters["routines"] = static_cast<double>(e.Routines().RunningCount());
}
BENCHMARK(BM_FrameWithParkedTimerRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Target: under 50 ms from constructing the engine to the end of its first frame.
void BM_StartToFirstFrame(benchmark::State& state) {
  engine::SceneManager::Register("BenchEmpty", [](engine::Scene&) {
    engine::GameObject::Create("Only")->AddComponent<Counter>();
  });
  for (auto _ : state) {
    engine::EngineOptions o = Deterministic();
    o.firstScene = "BenchEmpty";
    engine::Engine e(o);
    e.Step();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
