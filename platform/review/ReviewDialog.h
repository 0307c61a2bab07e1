// The review card the store would show, for windowed runs: a small overlay with the game's
// name, five stars and two buttons, "Submit" (the player finished the flow) and "Not now"
// (dismissed). Install sets it as the review service's presenter; without it the service
// answers by itself, as headless runs and tests want. Main thread; needs a running engine.
#pragma once

#include <string>

namespace platform::review {

class ReviewDialog {
 public:
  // Shows the card whenever the review service opens its dialog.
  static void Install(std::string productName);
  static void Uninstall();
  // True while the card is on screen.
  static bool Shown();
};

}  // namespace platform::review
