// The haptics module's page in the in-game debug console: what the device supports, and a
// button for every kind of vibration the module and the Android platform can make (effects,
// composition primitives and haptic-feedback keys the module itself never uses). The module
// buttons obey Vibrator::Enabled; the Android buttons call the device directly. Built by the
// framework 5 s after the module's start-up hook, only when the console is up. Main thread.
#pragma once

#include <cstdint>

#include "framework/core/ModuleDebugger.h"

namespace CorvellaGames::VibrationModule {

class Vibrator;
class VibratorConfig;

class VibratorDebugger
    : public Kitsmith::ModuleDebugger<VibratorDebugger, Vibrator, VibratorConfig> {
 public:
  // The values all buttons share.
  float duration = 1.f;  // seconds
  float intensity = 1.f;
  float sharpness = 0.f;
  float scale = 1.0f;
  int32_t delay = 0;  // milliseconds

 protected:
  void InitializeRequiredParameters() override;
  void InitializeOptionalParameters() override;

 private:
  friend class Kitsmith::ModuleDebugger<VibratorDebugger, Vibrator, VibratorConfig>;
  VibratorDebugger() = default;
};

}  // namespace CorvellaGames::VibrationModule
