// The game loop on the shipped data, headless on the deterministic clock: the cost of one
// frame of a main level, the time from start to the first frame in which the first question
// waits for the player, and a whole main level played by a script (how much faster than real
// time it runs). Built as the main scene builds its judging part; the screens' calls that the
// loop relies on are stood in while the screens are stubs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSubsystem.h"
#include "engine/window/Presentation.h"
#include "game/gameplay/AnswerScroll.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/JudgingStandBuilder.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ParticleManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ScreensLink.h"
#include "game/screens/JudgingCanvasBuilder.h"

namespace {

class SaveFolder {
 public:
  SaveFolder() : path_((std::filesystem::temp_directory_path() / "sj-bench-XXXXXX").string()) {
    if (!mkdtemp(path_.data())) path_.clear();
    engine::Application::SetPersistentDataPath(path_);  // never the player's saves
  }
  ~SaveFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }

 private:
  std::string path_;
};

// A headless engine on the shipped data with the game loop's objects, started on level 0.
class MainLevel {
 public:
  MainLevel() {
    engine::Log::SetStderrEnabled(false);
    engine::Resources::SetDataPath(std::string(SJ_SOURCE_DIR) + "/data");
    engine::EngineOptions options;
    options.deterministic = true;
    engine_ = std::make_unique<engine::Engine>(options);
    engine::Presentation::Configure(*engine_, engine::CommandLine(), /*headless=*/true);
    engine::TweenSubsystem::Install(*engine_);
    engine::AudioSubsystem::Install(*engine_, /*openDevice=*/false);
    engine_->Start();
    // The main scene's judging part: the screens, the stand and their link.
    JudgingCanvas screens = JudgingCanvasBuilder::Build();
    JudgingStand stand = JudgingStandBuilder::Build();
    if (screens.uiManager)
      ScreensLink::Link(*stand.gameManager, *screens.uiManager, screens.upPart);
    levels = stand.levelManager;
    soul = stand.mainLevelPlayer;
    game = stand.gameManager;
    scroll = engine::GameObject::Create("AnswerBar")->AddComponent<AnswerScroll>();
    // Until the screens play their part of the road, the loop's calls into them are stood in.
    game->screens.setQuestion = [this](const Question&) {
      ++questionsShown;
      scroll->ValueChangedOnScroll(0.5f);
      scroll->valueChanged = false;
    };
    game->screens.resetUI = [this] { game->questionNumber = 0; };
    game->screens.bookDownAnimation = [this](bool) {
      game->swipeBool = true;
      soul->SetAnimation(PlayerController::kRise, false, 1.0f, AnimationStates::Up);
    };
    game->screens.movePointToUpPart = [this](bool) { levels->NextLevel(); };
    game->StartGame();
  }
  ~MainLevel() {
    game->screens = {};
    engine_.reset();
    engine::Input::Reset();
    engine::Log::SetStderrEnabled(true);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step();
  }
  // Plays the level on screen: the tap, every question, the drag to hell and the throw-off,
  // until the next level has started.
  void PlayOneLevel() {
    const int level = game->levelNumber;
    engine::Input::PointerDown(0, {540, 1600});
    Step();
    engine::Input::PointerUp(0, {540, 1600});
    Step(30);
    while (game->levelNumber == level && !game->swipeBool) {
      engine::Input::PointerDown(0, {540, 300});
      Step(10);
      scroll->ValueChangedOnScroll(0.1f);
      engine::Input::PointerUp(0, {540, 300});
      Step(30);
    }
    engine::Input::PointerDown(0, {540, 900});
    Step();
    for (int i = 1; i <= 20; ++i) {
      engine::Input::PointerMove(0, {540.0f - 15.0f * i, 900});
      Step();
    }
    engine::Input::PointerUp(0, {240, 900});
    while (game->levelNumber == level) Step();
  }
  double VirtualSeconds() const { return engine::Time::RealtimeSinceStartupAsDouble(); }

  SaveFolder saves;
  std::unique_ptr<engine::Engine> engine_;
  LevelManager* levels = nullptr;
  GameManager* game = nullptr;
  PlayerController* soul = nullptr;
  AnswerScroll* scroll = nullptr;
  int questionsShown = 0;
};

void BM_MainLevelFrame(benchmark::State& state) {
  MainLevel level;
  level.Step(10);
  for (auto _ : state) level.Step();
}
BENCHMARK(BM_MainLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_StartToFirstInteractiveFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto level = std::make_unique<MainLevel>();
    level->Step();  // the first frame: the soul pops up with its first question
    if (level->questionsShown != 1) state.SkipWithError("the first question is not shown");
    state.PauseTiming();
    level.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstInteractiveFrame)->Unit(benchmark::kMillisecond);

void BM_ScriptedMainLevel(benchmark::State& state) {
  MainLevel level;
  level.Step();
  double virtualSeconds = 0.0;
  double realSeconds = 0.0;
  for (auto _ : state) {
    const double before = level.VirtualSeconds();
    const auto start = std::chrono::steady_clock::now();
    level.PlayOneLevel();
    realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    virtualSeconds += level.VirtualSeconds() - before;
  }
  state.counters["virtual_s_per_level"] = virtualSeconds / state.iterations();
  state.counters["times_real_time"] = realSeconds > 0 ? virtualSeconds / realSeconds : 0.0;
}
BENCHMARK(BM_ScriptedMainLevel)->Unit(benchmark::kMillisecond);

}  // namespace
