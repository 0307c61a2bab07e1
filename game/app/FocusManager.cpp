/*
 * Decides, on each return from a pause, whether to show an app-open ad. OnApplicationPause passes
 * only the un-pause on to OnReturn, which runs its checks in a fixed order and leaves at the first
 * one that fails, logging why. An empty check hook blocks nothing, except appOpenLoaded, which
 * counts as not loaded.
 */
#include "game/app/FocusManager.h"

#include "engine/Log.h"
#include "engine/time/Time.h"
#include "game/gameplay/GameManager.h"

FocusHooks FocusHooks::FromThisBuild() {
  FocusHooks hooks;
  // Without a game loop in the scene input counts as enabled.
  hooks.tapOrSwipeEnabled = [] {
    GameManager* game = GameManager::Get();
    return !game || game->tapBool || game->swipeBool;
  };
  // The ad module is not in this build yet: no app-open ad ever loads.
  hooks.appOpenLoaded = [] { return false; };
  hooks.appOpenShowing = [] { return false; };
  hooks.showAppOpen = [] {};
  return hooks;
}

void FocusManager::OnApplicationPause(bool paused) {
  if (!paused) OnReturn();
}

void FocusManager::OnReturn() {
  if (hooks.tapOrSwipeEnabled && !hooks.tapOrSwipeEnabled()) {
    engine::Log::Plain("AppOpen locked due to tap/swipe disabled");
    return;
  }
  // The stored time starts at 0, so the first 5 s of the run are capped too.
  if (engine::Time::RealtimeSinceStartup() - lastLostFocusTime_ < kHardcodedCapSeconds) {
    engine::Log::Plain("AppOpen locked due to hardcoded cap");
    return;
  }
  if (!hooks.appOpenLoaded || !hooks.appOpenLoaded()) {
    engine::Log::Plain("AppOpen not ready");
    return;
  }
  if (hooks.appOpenShowing && hooks.appOpenShowing()) {
    engine::Log::Plain("AppOpen already showing");
    return;
  }
  // Reached only after the other checks pass, so the mark from OnAdShown outlasts returns stopped
  // earlier.
  if (isComingFromAd_) {
    engine::Log::Plain("Coming from ad");
    isComingFromAd_ = false;
    return;
  }
  if (hooks.showAppOpen) hooks.showAppOpen();
  lastLostFocusTime_ = engine::Time::RealtimeSinceStartup();
}
