// The haptics module's page in the in-game debug console: what the device supports, and a
// button for every kind of vibration the module and the Android platform can make. Built by
// the framework 5 s after the module's start-up hook, only when the console is up. Main thread.
#pragma once

namespace CorvellaGames::VibrationModule {

class VibratorDebugger {
 public:
  static VibratorDebugger& Instance() {
    static VibratorDebugger* instance = new VibratorDebugger();
    return *instance;
  }
  void Initialize() {}
};

}  // namespace CorvellaGames::VibrationModule
