/*
 * Runs the loading bar and hands over to the game. Start launches Loading after a short delay;
 * Loading moves the bar and panel each frame until the threshold, then asks for the remote
 * settings, whose callback leads through StartGamePlay to HandOver. The routines and callbacks
 * hold a handle instead of a bare pointer, because the component may be gone by the time they run.
 */
#include "game/app/LoadingController.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "game/app/GameAnalytics.h"
#include "game/gameplay/GameManager.h"
#include "services/analytics/tunara/Tunara.h"
#include "services/presentation/audio/Sonwick.h"

LoadingHooks LoadingHooks::FromThisBuild() {
  LoadingHooks hooks;
  // The ad module is not in this build yet: never ready, so the bar runs to 0.99.
  hooks.adsReady = [] { return false; };
  // The initialization result is ignored, so the game starts whichever result is reported.
  hooks.whenRemoteSettingsReady = [](std::function<void()> ready) {
    CorvellaGames::TunaraModule::Tunara::Instance().WhenReady(
        [ready = std::move(ready)](CorvellaGames::Kitsmith::InitializationResult) { ready(); });
  };
  hooks.startGame = [] {
    if (GameManager* game = GameManager::Get())
      game->StartGame();
    else
      engine::Log::Plain("The game starts (its levels are not built yet).");
  };
  hooks.sendFirebaseEvent = [](const std::string& name) { GameAnalytics::SendFirebase(name); };
  hooks.playIntro = [] {
    QW::Sonwick::Sonwick::Instance()->PlayThis(QW::Sonwick::SoundEnumValue{"SoundFX", 65}, nullptr,
                                               QW::Sonwick::SoundType::Sfx);
  };
  return hooks;
}

void LoadingController::Start() {
  Self self(this);
  Invoke(
      [self] {
        if (LoadingController* c = self.Get()) c->StartRoutine(Loading(self));
      },
      0.1f);
}

// Null when the bar is gone or has no parent, so callers test the result before use.
engine::GameObject* LoadingController::LoadingScreen() const {
  engine::ui::Image* bar = loadingBar.Get();
  return bar && bar->GetGameObject()->Parent() ? bar->GetGameObject()->Parent() : nullptr;
}

engine::Routine LoadingController::Loading(Self self) {
  self->timeLapse_ = 0.0f;
  if (engine::GameObject* screen = self->LoadingScreen()) screen->SetActive(true);
  // The stored flag limits the event to the first loading on this store, not to one per run.
  if (engine::Preferences::GetInt(kFirstOpenLoadingStart, 0) == 0) {
    if (self->hooks.sendFirebaseEvent) self->hooks.sendFirebaseEvent("LoadingStart");
    engine::Preferences::SetInt(kFirstOpenLoadingStart, 1);
  }
  if (self->hooks.playIntro) self->hooks.playIntro();
  engine::Vec2 startPos{0, 0};
  if (auto* rect = self->panel.Get()) startPos = rect->AnchoredPosition();

  while (self) {
    engine::ui::Image* bar = self->loadingBar.Get();
    if (!bar) co_return;
    if (bar->FillAmount() >= 1.0f) {
      if (engine::Preferences::GetInt(kFirstOpenLoadingEnd, 0) == 0) {
        if (self->hooks.sendFirebaseEvent) self->hooks.sendFirebaseEvent("LoadingEnd");
        engine::Preferences::SetInt(kFirstOpenLoadingEnd, 1);
        engine::Log::Plain("Loading End");
      }
      co_return;
    }
    // The curve scales the starting height: a start of 300 and a curve value of 0.5 put the panel
    // at 150. X is set to 0.
    if (auto* rect = self->panel.Get())
      rect->SetAnchoredPosition(
          {0, self->movementCurve.Evaluate(self->timeLapse_ / kTotalTime) * startPos.y});
    if (!self->gameStarted_) bar->SetFillAmount(self->timeLapse_ / kTotalTime);
    // With 15 s for a full bar, 0.3 is passed just after 4.5 s and 0.99 just after 14.85 s.
    const float threshold = self->hooks.adsReady && self->hooks.adsReady() ? 0.3f : 0.99f;
    if (bar->FillAmount() > threshold) {
      if (self->hooks.whenRemoteSettingsReady)
        self->hooks.whenRemoteSettingsReady([self] {
          if (LoadingController* c = self.Get()) c->StartGamePlay();
        });
      else
        self->StartGamePlay();
      // Ends the routine, so the settings are asked for once and nothing here overwrites the fill
      // that HandOver sets.
      co_return;
    }
    self->timeLapse_ += engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
}

void LoadingController::StartGamePlay() {
  // The settings may report late, when the component is already inactive.
  if (!IsActiveAndEnabled()) return;
  StartRoutine(HandOver(Self(this)));
}

engine::Routine LoadingController::HandOver(Self self) {
  self->gameStarted_ = true;
  if (auto* bar = self->loadingBar.Get()) bar->SetFillAmount(0.95f);
  co_await engine::WaitForSeconds{0.5f};
  // The component may have been destroyed during the wait, so the handle is tested again before
  // use.
  if (!self) co_return;
  if (auto* bar = self->loadingBar.Get()) bar->SetFillAmount(0.99f);
  if (self->hooks.startGame) self->hooks.startGame();
  if (engine::GameObject* screen = self->LoadingScreen()) screen->SetActive(false);
  // In the main scene this object sits beside the loading screen, not under it, so it has to be
  // hidden separately.
  self->GetGameObject()->SetActive(false);
}
