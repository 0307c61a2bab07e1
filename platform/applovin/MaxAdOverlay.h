// The desktop's face of the simulated MAX SDK's full-screen ads: a full-screen placeholder
// drawn by the engine, labelled with the ad's kind and network, counting down its length; the
// player watches it to the end ("Close" then earns the reward) or closes it early ("Skip").
// Install makes it the simulator's presenter (windowed runs); headless runs and tests answer
// by the simulator's settings instead. Main thread; needs a running engine.
#pragma once

namespace platform::applovin {

class MaxAdOverlay {
 public:
  static constexpr double kAdSeconds = 5.0;  // length of a shown ad

  static void Install();
  static void Uninstall();
  // True while an ad is on screen.
  static bool Shown();
  // Closes the ad on screen as the player would: watched (to the end) or not.
  static void Close(bool watched);
};

}  // namespace platform::applovin
