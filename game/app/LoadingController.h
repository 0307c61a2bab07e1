// The main scene's loading screen: fills its bar by one fifteenth a second until the fill
// passes 0.3 with the ad module ready (0.99 without), then waits for the remote settings and
// hands over to the game (bar 0.95, then 0.99 half a second later, then the game starts and the
// screen hides). The modules it asks are reached through LoadingHooks, so a module not in this
// build answers "not ready" and the hand-over still comes. Main thread; its routines stop with
// the component.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

struct LoadingHooks {
  // The ad module is ready and its app-open unit disabled, or an app-open ad is loaded.
  std::function<bool()> adsReady;
  // Calls back once the remote settings have reported (at once when they have).
  std::function<void(std::function<void()>)> whenRemoteSettingsReady;
  std::function<void()> startGame;                            // GameManager.StartGame
  std::function<void(const std::string&)> sendFirebaseEvent;  // an event without parameters
  std::function<void()> playIntro;                            // SoundFX.Intro as a sound effect

  static LoadingHooks FromThisBuild();
};

class LoadingController : public engine::Component {
 public:
  static constexpr float kTotalTime = 15.0f;
  static constexpr const char* kFirstOpenLoadingStart = "FirstOpenLoadingStart";
  static constexpr const char* kFirstOpenLoadingEnd = "FirstOpenLoadingEnd";

  // Scene values.
  engine::Handle<engine::ui::Image> loadingBar;  // its parent is the loading screen
  engine::AnimationCurve movementCurve = engine::AnimationCurve::Constant(0, 1, 1);
  engine::Handle<engine::ui::RectTransform> panel;  // moved by the curve
  LoadingHooks hooks = LoadingHooks::FromThisBuild();

  // The remote settings are ready: starts the hand-over.
  void StartGamePlay();
  bool GameStarted() const { return gameStarted_; }
  float TimeLapse() const { return timeLapse_; }

 protected:
  void Start() override;

 private:
  using Self = engine::Handle<LoadingController>;
  static engine::Routine Loading(Self self);
  static engine::Routine HandOver(Self self);
  engine::GameObject* LoadingScreen() const;

  bool gameStarted_ = false;
  float timeLapse_ = 0.0f;
};
