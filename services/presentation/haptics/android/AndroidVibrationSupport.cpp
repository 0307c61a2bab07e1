/*
 * Makes the Java calls behind each kind of Android vibration through AndroidBridge, using the
 * class, service and view handles kept as statics in AndroidVibratorPlatform. Effects are made in
 * two steps, a factory call and then the vibrator's "vibrate", while the legacy calls pass timings
 * directly. Failures derived from std::exception inside those calls are logged and become false;
 * the amplitude check throws to the caller instead. Apart from haptic feedback, true means that
 * the calls went through, not that the phone was felt to vibrate.
 */
#include "services/presentation/haptics/android/AndroidVibrationSupport.h"

#include "framework/logging/LogManager.h"
#include "services/presentation/haptics/android/AndroidVibratorPlatform.h"

namespace CorvellaGames::VibrationModule::Android {
namespace {

using platform::android::AndroidBridge;
using platform::android::JavaObject;
using platform::android::JavaValue;

CorvellaGames::Utilities::Logger& Log() {
  return CorvellaGames::Utilities::LogManager::GetLogger("Vibrator");
}

// -1 is Android's default amplitude, and 255 the strongest.
void CheckAmplitude(int32_t amplitude) {
  if (amplitude < -1 || amplitude > 255)
    throw ArgumentOutOfRange("amplitude", "amplitude must be between -1 and 255");
}

// Releases a bridge object when the call that made it is done, also on failure.
struct Released {
  // Owns the reference, so don't copy a Released: both copies would release the same object.
  JavaObject object;
  ~Released() {
    if (object) AndroidBridge::Release(object);
  }
};

}  // namespace

bool VibrationEffect::VibratePredefined(VibrationEffectConstants effectID) {
  return VibrateInternal("createPredefined", {static_cast<int32_t>(effectID)});
}

// The check stands outside VibrateInternal's try block, so an amplitude such as 300 throws
// ArgumentOutOfRange rather than answering false.
bool VibrationEffect::VibrateOneShot(int64_t milliseconds, int32_t amplitude) {
  CheckAmplitude(amplitude);
  return VibrateInternal("createOneShot", {milliseconds, amplitude});
}

// Repeat is the index in timings to loop from, or -1 to play once.
bool VibrationEffect::VibrateWaveform(const std::vector<int64_t>& timings, int32_t repeat) {
  return VibrateInternal("createWaveform", {timings, repeat});
}

bool VibrationEffect::VibrateWaveform(const std::vector<int64_t>& timings,
                                      const std::vector<int32_t>& amplitudes, int32_t repeat) {
  // Amplitudes are checked and sent just when the motor can vary its strength. Otherwise they are
  // ignored, so a value of 300 throws on one device and passes unnoticed on another.
  if (AndroidVibratorPlatform::HasAmplitudeControl) {
    for (int32_t amplitude : amplitudes) CheckAmplitude(amplitude);
    return VibrateInternal("createWaveform", {timings, amplitudes, repeat});
  }
  // The fallback goes in two stages: the same timings as an on/off effect, then the older pattern
  // call if that fails.
  if (VibrateInternal("createWaveform", {timings, repeat})) return true;
  return LegacyVibration::VibrateInternal(timings, repeat);
}

bool VibrationEffect::VibrateInternal(std::string_view factory, std::vector<JavaValue> args) {
  try {
    JavaValue made =
        AndroidBridge::CallStatic(AndroidVibratorPlatform::VibrationEffectClass, factory, args);
    // If the factory gave something other than an object, std::get throws and the catch below
    // answers false. From here the effect is released on both paths, after "vibrate" has returned
    // or thrown.
    Released effect{std::get<JavaObject>(made)};
    AndroidBridge::Call(AndroidVibratorPlatform::VibratorService, "vibrate", {effect.object});
    return true;
  } catch (const std::exception& e) {
    Log().Error("Error occured while calling " + std::string(factory) + ".", e);
    return false;
  }
}

bool VibrationEffect::Cancel() {
  try {
    AndroidBridge::Call(AndroidVibratorPlatform::VibratorService, "cancel");
    return true;
  } catch (const std::exception& e) {
    Log().Error("Error occured while calling cancel.", e);
    return false;
  }
}

bool LegacyVibration::VibrateInternal(int64_t milliseconds) {
  try {
    AndroidBridge::Call(AndroidVibratorPlatform::VibratorService, "vibrate", {milliseconds});
    return true;
  } catch (const std::exception& e) {
    Log().Error("Error occurred while calling \"vibrate\"", e);
    return false;
  }
}

// The pattern alternates waiting and vibrating, starting with a wait: {0, 100, 50, 100} buzzes at
// once for 100 ms, pauses for 50 and buzzes again.
bool LegacyVibration::VibrateInternal(const std::vector<int64_t>& pattern, int32_t repeat) {
  try {
    AndroidBridge::Call(AndroidVibratorPlatform::VibratorService, "vibrate", {pattern, repeat});
    return true;
  } catch (const std::exception& e) {
    Log().Error("Error occurred while calling \"vibrate\"", e);
    return false;
  }
}

bool HapticFeedback::Feedback(HapticFeedbackConstants key, bool overrideGlobalSetting) {
  try {
    std::vector<JavaValue> args{static_cast<int32_t>(key)};
    // The flag is a second argument added on request, which selects the two-argument form of
    // performHapticFeedback.
    if (overrideGlobalSetting) args.emplace_back(FLAG_IGNORE_GLOBAL_SETTING);
    JavaValue answer =
        AndroidBridge::Call(AndroidVibratorPlatform::PlayerView, "performHapticFeedback", args);
    // The view's own answer is passed on, so false can also mean that it declined. An answer that
    // isn't a bool counts as false without throwing.
    return std::holds_alternative<bool>(answer) && std::get<bool>(answer);
  } catch (const std::exception& e) {
    Log().Error("Error occurred while calling \"performHapticFeedback\"", e);
    return false;
  }
}

bool VibrationEffectComposition::VibrateComposite(std::span<const CompositeVibration> elements) {
  try {
    // The composition is declared before the effect, so it is released last, after the effect made
    // from it.
    Released composition{std::get<JavaObject>(AndroidBridge::CallStatic(
        AndroidVibratorPlatform::VibrationEffectClass, "startComposition"))};
    for (const CompositeVibration& element : elements) {
      std::vector<JavaValue> args{element.PrimitiveID};
      // Android's addPrimitive takes an id, an id and scale, or an id, scale and delay. A delay
      // therefore can't be sent without a scale and is dropped: Scale 0.5 with Delay 20 sends
      // three arguments, Delay 20 alone sends just the id.
      if (element.Scale) {
        args.emplace_back(*element.Scale);
        if (element.Delay) args.emplace_back(*element.Delay);
      }
      AndroidBridge::Call(composition.object, "addPrimitive", args);
    }
    Released effect{std::get<JavaObject>(AndroidBridge::Call(composition.object, "compose"))};
    AndroidBridge::Call(AndroidVibratorPlatform::VibratorService, "vibrate", {effect.object});
    return true;
  } catch (const std::exception& e) {
    Log().Error("Error occured while calling \"VibrateComposite\"", e);
    return false;
  }
}

}  // namespace CorvellaGames::VibrationModule::Android
