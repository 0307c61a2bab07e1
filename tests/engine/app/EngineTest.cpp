/*
 * Checks the order of work in an engine frame, how game time and real time follow the frames, and
 * how the runner ends on a signal. Components, hooks and subsystems append to a shared log or
 * count their calls while the tests step a deterministic engine. The log is global and has to be
 * cleared before use. Startup hooks are process-wide too, so each one registered here is removed
 * again by its id.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/Runner.h"
#include "engine/app/StartupHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "support/TestEngine.h"

namespace {

// One global sequence lets hooks, components and subsystems be ordered against each other.
std::vector<std::string> order;

struct Probe : engine::Component {
  void Awake() override { order.push_back("scene Awake"); }
  void Start() override { order.push_back("scene Start"); }
  void Update() override { order.push_back("Update"); }
  void LateUpdate() override { order.push_back("LateUpdate"); }
};

// The tag tells two instances of the same subsystem apart in the log.
struct PhaseRecorder : engine::Subsystem {
  std::string tag;
  explicit PhaseRecorder(std::string t) : tag(std::move(t)) {}
  const char* Name() const override { return "PhaseRecorder"; }
  void OnStart() override { order.push_back(tag + " OnStart"); }
  void BeforeUpdate() override { order.push_back(tag + " BeforeUpdate"); }
  void AfterLateUpdate() override { order.push_back(tag + " AfterLateUpdate"); }
  void Render() override { order.push_back(tag + " Render"); }
  void EndOfFrame() override { order.push_back(tag + " EndOfFrame"); }
};

TEST(Engine, StartupHooksRunInTheirPhasesAroundTheFirstSceneAndSubsystemsByOrder) {
  order.clear();
  // The builder runs when the scene is loaded, which places the probe's Awake between the before
  // and after hooks.
  engine::SceneManager::Register("EngineTestScene", [](engine::Scene&) {
    engine::GameObject::Create("Probe")->AddComponent<Probe>();
  });
  // The hooks are registered in the reverse of their phase order, so registration order alone
  // could not give the expected sequence.
  int ids[] = {
      engine::StartupHooks::Register(engine::StartupPhase::AfterSceneLoad, "after",
                                     [] { order.push_back("hook after"); }),
      engine::StartupHooks::Register(engine::StartupPhase::BeforeSceneLoad, "before",
                                     [] { order.push_back("hook before"); }),
      engine::StartupHooks::Register(engine::StartupPhase::Earliest, "earliest",
                                     [] { order.push_back("hook earliest"); }),
  };
  auto options = sjtest::DeterministicOptions("EngineTestScene");
  options.runStartupHooks = true;
  sjtest::TestEngine e(options);
  // The later subsystem is added first, so only the order numbers can put "early" ahead. Both are
  // added before the first Step, which is what starts them.
  e->AddSubsystem(std::make_unique<PhaseRecorder>("late"), 10);
  e->AddSubsystem(std::make_unique<PhaseRecorder>("early"), -10);
  e->Step();
  for (int id : ids) engine::StartupHooks::Unregister(id);
  // The scene's Start does not follow its Awake directly: it waits for the first frame and runs
  // after the subsystems' BeforeUpdate.
  EXPECT_EQ(order,
            (std::vector<std::string>{
                "early OnStart", "late OnStart", "hook earliest", "hook before", "scene Awake",
                "hook after", "early BeforeUpdate", "late BeforeUpdate", "scene Start", "Update",
                "LateUpdate", "early AfterLateUpdate", "late AfterLateUpdate", "early Render",
                "late Render", "early EndOfFrame", "late EndOfFrame"}));
}

TEST(Engine, TenSecondsOfDeterministicGameRunAsFramesOfTheVirtualClock) {
  sjtest::TestEngine e;
  e->RunSeconds(10);
  // 10 s at 60 frames a second.
  EXPECT_EQ(engine::Time::FrameCount(), 600u);
  EXPECT_NEAR(engine::Time::TimeSinceStart(), 10.0, 1e-3);
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), 10.0, 1e-3);
  // A zero scale holds game time at 10 s while the real clock goes on to 11 s.
  engine::Time::SetTimeScale(0);
  e->RunSeconds(1);
  EXPECT_NEAR(engine::Time::TimeSinceStart(), 10.0, 1e-3);
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup(), 11.0, 1e-3);
  EXPECT_EQ(engine::Time::DeltaTime(), 0.f);
}

TEST(Engine, FixedStepsKeepPaceWithScaledTime) {
  sjtest::TestEngine e;
  struct Fixed : engine::Component {
    int steps = 0;
    void FixedUpdate() override {
      ++steps;
      // Inside FixedUpdate the delta is the fixed step and not the length of the frame.
      EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), engine::Time::FixedDeltaTime());
    }
  };
  auto* f = engine::GameObject::Create("F")->AddComponent<Fixed>();
  e->RunSeconds(1);
  // Frames of 1/60 s are shorter than a step, so some frames run no step and the count can be one
  // off after a second.
  EXPECT_NEAR(f->steps, 50, 1);  // 0.02 s steps
}

// A signal ends the runner's loop through the quit callbacks, and the preferences are saved.
TEST(Runner, ASignalEndsTheRunCleanlyAndSavesPreferences) {
  sjtest::TempDir saves;
  // The value is written during the quit callbacks, so it reaches the file only if saving comes
  // after them.
  struct QuitProbe : engine::Component {
    void OnApplicationQuit() override { engine::Preferences::SetInt("QuitSeen", 1); }
  };
  struct RaiseOnThirdFrame : engine::Subsystem {
    const char* Name() const override { return "RaiseOnThirdFrame"; }
    void BeforeUpdate() override {
      // The signal is raised on the game's own thread in the middle of a frame. Without a handler,
      // SIGTERM would end the whole test process.
      if (engine::Time::FrameCount() == 3) std::raise(SIGTERM);
    }
  };
  // Static, so that the lambda below can use it without a capture.
  static int hook = 0;
  engine::RunnerConfig config;
  config.configure = [](engine::Engine& e, const engine::CommandLine&) {
    e.AddSubsystem(std::make_unique<RaiseOnThirdFrame>());
    // The probe is created once the first scene is loaded, so that it belongs to a running game.
    hook = engine::StartupHooks::Register(engine::StartupPhase::AfterSceneLoad, "probe", [] {
      engine::GameObject::Create("QuitProbe")->AddComponent<QuitProbe>();
    });
  };
  // Keeps the path alive for as long as argv points into it.
  std::string dir = saves.Path();
  const char* argv[] = {"soul-judge", "--headless",  "--save-dir",
                        dir.c_str(),  "--log-level", "none"};
  // No frame or time limit is given, so the signal is what ends this run, and exit code 0 counts
  // it as a normal end.
  EXPECT_EQ(engine::Runner::Main(6, argv, config), 0);
  engine::StartupHooks::Unregister(hook);
  // The opener and the log output are process-wide, so they are put back for the tests that
  // follow.
  engine::Application::SetUrlOpener(nullptr);
  engine::Log::SetStderrEnabled(true);
  // Reading from the file in the save folder shows that the value was written to disk.
  engine::Preferences::UseFile(saves.File("preferences.json"));
  EXPECT_EQ(engine::Preferences::GetInt("QuitSeen"), 1);
  const char* bad[] = {"soul-judge", "--frames", "many"};
  EXPECT_EQ(engine::Runner::Main(3, bad, {}), 2);
}

}  // namespace
