// The desktop window's stand-in for the phone's notification shade: once a second (real time)
// it delivers the package's due notifications and shows the newest as a small card labelled
// "Notification" at the top of the screen for 5 s. Tapping "Open" counts as tapping the
// notification (the app reads it at its next pause change, as on a phone). Windowed runs only;
// main thread; needs a running engine and its UI.
#pragma once

namespace platform::android {

class NotificationToast {
 public:
  // Creates the watcher object (kept across scenes); again does nothing.
  static void Install();
  // True while a card is on screen.
  static bool Shown();
};

}  // namespace platform::android
