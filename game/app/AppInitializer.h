// The start scene's one component. When it starts it counts the session, shows the splash (a
// timed card and a fading logo), brings the SDK's modules up in their fixed chain, signs the
// player in anonymously and loads "MainScene" once its three start-up steps have set their
// flags. Every wait of the chain is bounded by AppStartupConfig, so a module that never reports
// cannot hold the start scene. Routines run on this component and end with the start scene;
// module callbacks reach it through a handle. Main thread.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/video/VideoPlayer.h"
#include "game/app/AppStartupConfig.h"
#include "game/app/StartupModules.h"

using InitializationResultValue = CorvellaGames::Kitsmith::InitializationResult;

enum class InitializeState { GameConfigs = 0, UserData = 1, GameStoreData = 2 };

class AppInitializer : public engine::Component {
 public:
  static constexpr const char* kMainScene = "MainScene";
  static constexpr const char* kStudioSdkObject = "TallowbySDK";

  // Scene values (set by the start scene's builder).
  engine::Handle<engine::VideoPlayer> splashVideo;
  engine::Handle<engine::ui::CanvasGroup> canvasGroup;
  engine::Handle<engine::GameObject> preview;

  // The chain's modules and bounds; the builder sets them (tests give their own).
  StartupModules modules = StartupModules::FromThisBuild();
  AppStartupConfig bounds;

  // The splash video's end callback.
  void EndReached(engine::VideoPlayer& player);

  bool StepInitialized(InitializeState step) const {
    return gamestepInitialized_[static_cast<int>(step)];
  }
  bool VideoEnded() const { return videoEnd_; }

 protected:
  void Start() override;

 private:
  using Self = engine::Handle<AppInitializer>;
  void InitializeGame();
  static engine::Routine C_InitializeGameSteps(Self self);
  static engine::Routine C_InitializeGameConfig(Self self);
  static engine::Routine C_InitializeUserData(Self self);
  static engine::Routine C_InitializeStoreData(Self self);
  static engine::Routine C_WaitFirebaseInitialize(Self self);
  static engine::Routine C_EnterGameWhenReady(Self self);
  static engine::Routine C_WaitForEndSplashVideo(Self self);
  static engine::Routine SetCanvasGroupVisibleRoutine(Self self);
  static bool ConsentPromptShowing();
  void StartCountedModules();
  std::string ModulesNotReported() const;
  // Remembers a module's report for PrintFailures.
  static void Record(Self self, const StartupModule& module, InitializationResultValue result);
  // One line for each module of the chain that reported a failure.
  void PrintFailures() const;

  std::array<bool, 3> gamestepInitialized_{};
  bool videoEnd_ = false;
  bool ducmInitialized_ = false;
  bool firebaseInitialized_ = false;
  int intializedCount_ = 0;
  bool hoardlyReported_ = false, tracelyReported_ = false, adlumenReported_ = false;
  struct Report {
    std::string name;
    InitializationResultValue result;
    std::string reason;
  };
  std::vector<Report> reports_;  // in reporting order
};
