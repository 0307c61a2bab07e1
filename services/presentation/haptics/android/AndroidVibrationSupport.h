// The Android calls behind the vibrator platform, one small class per Android facility: the
// vibration effects (predefined, one-shot, waveform), the old vibrate call with a length, a
// view's haptic feedback and effect composition. Each call is guarded: a refusal from Android
// is logged at Error on the "Vibrator" logger with the error raised, and answers false. The
// amplitude checks are the exception: an amplitude outside -1..255 is the caller's mistake and
// throws ArgumentOutOfRange. They use the references the platform's probe found. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/AndroidBridge.h"
#include "services/presentation/haptics/android/AndroidConstants.h"

namespace CorvellaGames::VibrationModule::Android {

class ArgumentOutOfRange : public std::out_of_range {
 public:
  ArgumentOutOfRange(std::string paramName, const std::string& message)
      : std::out_of_range(message + " (Parameter '" + paramName + "')"),
        paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

class VibrationEffect {
 public:
  static constexpr int32_t DEFAULT_AMPLITUDE = -1;

  static bool VibratePredefined(VibrationEffectConstants effectID);
  static bool VibrateOneShot(int64_t milliseconds, int32_t amplitude);
  static bool VibrateWaveform(const std::vector<int64_t>& timings, int32_t repeat);
  static bool VibrateWaveform(const std::vector<int64_t>& timings,
                              const std::vector<int32_t>& amplitudes, int32_t repeat);
  // Makes the effect with the named static factory of android.os.VibrationEffect, hands it
  // to the vibrator and releases it.
  static bool VibrateInternal(std::string_view factory,
                              std::vector<platform::android::JavaValue> args);
  static bool Cancel();
};

class LegacyVibration {
 public:
  static bool VibrateInternal(int64_t milliseconds);
  static bool VibrateInternal(const std::vector<int64_t>& pattern, int32_t repeat);
};

class HapticFeedback {
 public:
  static constexpr int32_t FLAG_IGNORE_GLOBAL_SETTING = 2;
  // The player view's performHapticFeedback; Android's answer.
  static bool Feedback(HapticFeedbackConstants key, bool overrideGlobalSetting);
};

class VibrationEffectComposition {
 public:
  struct CompositeVibration {
    int32_t PrimitiveID = 0;
    std::optional<float> Scale;
    std::optional<int32_t> Delay;  // milliseconds; dropped without a scale
  };
  static bool VibrateComposite(std::span<const CompositeVibration> elements);
};

}  // namespace CorvellaGames::VibrationModule::Android
