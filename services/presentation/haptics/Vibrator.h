// The SDK's haptics module: callers ask for a vibration by intent (a transient tap, a timed
// buzz, a user-interface impact, a notification preset or a timed sequence of impacts) and
// the device's platform turns it into what the phone offers. Vibrations work whether or not the
// module was initialized; Enabled switches them all off for the running game. Main thread; a
// sequence's later steps run from a routine on the shared routine host.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "framework/core/Module.h"
#include "framework/logging/ILog.h"
#include "services/presentation/haptics/IVibratorPlatform.h"
#include "services/presentation/haptics/UIVibration.h"
#include "services/presentation/haptics/VibratorConfig.h"

namespace CorvellaGames::VibrationModule {

class VibratorDebugger;

class Vibrator : public Kitsmith::Module<Vibrator, VibratorConfig, VibratorDebugger> {
 public:
  using Module::Initialize;
  CorvellaGames::Utilities::ILog& Logger() override;

  // Start-up hook (before the first scene): builds the debug page and initializes when the
  // settings asset says AutoInitialize.
  static void Inject();

  // The switch: unset until first read, when it takes the settings asset's Enabled; kept in
  // memory only.
  static bool Enabled();
  static void SetEnabled(bool enabled);

  static bool CanVibrate();

  // Each answers false and does nothing while Enabled is false; without a platform it logs
  // at Debug and answers false. An intensity, sharpness or duration that is not a finite number
  // is ignored with a warning; a failure inside the platform is logged and answers false, so a
  // vibration never throws to its caller.
  static bool Vibrate(float intensity, float sharpness);                  // transient
  static bool Vibrate(float duration, float intensity, float sharpness);  // continuous, seconds
  static bool Vibrate(UIVibrationType type);
  static bool Vibrate(UIVibrationPreset preset);
  // Starts the steps: those due at once vibrate inside the call, the rest after their delays
  // (real time). No result and no notice of the end.
  static void Vibrate(std::span<const UIVibrationSequence> sequence);
  // Stops a running vibration; works whatever Enabled says.
  static void Cancel();

  // The device's platform, made on first use; null when the device could not be probed.
  static IVibratorPlatform* Platform();
  // The settings asset, or a default asset when it is missing.
  static const VibratorConfig& Settings();

  // The sequence routine. Answers, for the steps that ran inside the call, whether any of them
  // vibrated; none when no step ran inside the call.
  static std::optional<bool> StartSequence(std::span<const UIVibrationSequence> sequence);

  // Tests: a platform of their own (null for none), and a fresh switch.
  static void SetPlatformForTesting(std::unique_ptr<IVibratorPlatform> platform);
  static void ResetForTesting();

 protected:
  // Nothing to start: vibrations work without it.
  void Initialize(SetResult setResult) override {
    setResult(Kitsmith::InitializationResult::Initialized);
  }

 private:
  friend class Kitsmith::Module<Vibrator, VibratorConfig, VibratorDebugger>;
  Vibrator() = default;
};

}  // namespace CorvellaGames::VibrationModule
