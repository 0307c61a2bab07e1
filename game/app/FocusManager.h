// The main scene's rule for a return to the foreground: an app-open ad is shown only when the
// game takes input, 5 s have passed since the last one, one is loaded and none is showing, and
// the player is not coming back from another ad. The ad module is reached through FocusHooks
// (this build carries none: no app-open ad is ever loaded). Main thread.
#pragma once

#include <functional>

#include "engine/core/Component.h"

struct FocusHooks {
  std::function<bool()> tapOrSwipeEnabled;  // GameManager's tapBool or swipeBool
  std::function<bool()> appOpenLoaded;
  std::function<bool()> appOpenShowing;
  std::function<void()> showAppOpen;
  static FocusHooks FromThisBuild();
};

class FocusManager : public engine::Component {
 public:
  static constexpr float kHardcodedCapSeconds = 5.0f;

  FocusHooks hooks = FocusHooks::FromThisBuild();

  // An ad was shown (any unit's Shown event).
  void OnAdShown() { isComingFromAd_ = true; }
  // The focus rule, run on every return from a pause.
  void OnReturn();

  float LastLostFocusTime() const { return lastLostFocusTime_; }
  bool IsComingFromAd() const { return isComingFromAd_; }

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  float lastLostFocusTime_ = 0.0f;
  bool isComingFromAd_ = false;
};
