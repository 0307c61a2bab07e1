// The haptics module's platform on Android: probes once per process what the system version
// and the vibrator offer, then turns each request into the best call available (a predefined
// effect, a one-shot with an amplitude, the player view's haptic feedback, or the old vibrate
// with a length). The probe's findings are class-wide and kept for the life of the process.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/android/AndroidBridge.h"
#include "services/presentation/haptics/IVibratorPlatform.h"
#include "services/presentation/haptics/VibratorConfig.h"

namespace CorvellaGames::VibrationModule::Android {

class AndroidVibratorPlatform : public IVibratorPlatform {
 public:
  // Runs the probe; throws platform::android::JavaException when the device cannot be probed
  // (no activity, for one). TryCreate is the form that never throws.
  AndroidVibratorPlatform();
  // The platform, or null (logged at Error on "Vibrator") when the probe failed.
  static std::unique_ptr<AndroidVibratorPlatform> TryCreate();

  bool CanVibrate() const override { return canVibrate_; }
  bool VibrateTransient(float intensity, float sharpness) override;
  bool VibrateContinuous(float intensity, float sharpness, float duration) override;
  bool VibrateImpactFeedback(UIVibrationType vibrationType) override;
  bool VibrateNotificationFeedback(UIVibrationPreset feedback) override;
  void StopVibration() override;

  // What the probe found (class-wide, written only by the probe).
  static platform::android::JavaObject CurrentActivity;
  static platform::android::JavaObject PlayerView;
  static platform::android::JavaObject VibratorService;
  static platform::android::JavaObject VibrationEffectClass;  // null below API level 26
  static std::optional<int32_t> SDKVersion;
  static bool SupportVibrationEffect;             // API 26
  static bool SupportPredefinedEffect;            // API 29
  static bool SupportVibrationCompositionEffect;  // API 30
  static bool SupportOverrideGlobalSetting;       // below API 33
  static bool HasAmplitudeControl;

  // Forgets the probe's findings so a test can probe another simulated device.
  static void ResetProbeForTesting();

 private:
  // View haptic feedback for a predefined effect, else a default-amplitude one-shot, else the
  // old vibrate, each with the default transient length.
  static bool HapticFeedbackChain(VibrationEffectConstants effect, const VibratorConfig& config);

  bool canVibrate_ = false;
};

}  // namespace CorvellaGames::VibrationModule::Android
