// The dummy rewarded video on screen: a full-screen placeholder over the game with a countdown
// and a close button. Watched to the end it closes itself and reports the reward; closed early
// it reports none. One screen at a time. Main thread; needs a running engine with its UI.
#pragma once

#include <functional>

namespace CorvellaGames::AdlumenModule::Services::Dummy {

class DummyRewardedVideoScreen {
 public:
  // Puts the screen up for durationSeconds of real time; onClosed(watchedToEnd) runs once when
  // it goes. A screen already up is replaced without its report. False (and nothing shown)
  // when there is no engine to draw it.
  static bool Show(float durationSeconds, std::function<void(bool watchedToEnd)> onClosed);
  static bool Showing();
  // The player's close button (also for scripted input).
  static void CloseEarly();
  // Seconds left of the video; 0 when no screen is up.
  static float SecondsLeft();
};

}  // namespace CorvellaGames::AdlumenModule::Services::Dummy
