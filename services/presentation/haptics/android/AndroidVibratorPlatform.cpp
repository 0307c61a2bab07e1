/*
 * Probes the device's vibrator through the Java bridge and routes haptic requests to Android
 * calls. The constructor fills the class-wide references and flags, and the request methods read
 * those flags to choose between an amplitude one-shot, a predefined effect, view feedback and the
 * old vibrate call. Settings come from Vibrator at each request, so a changed fallback table
 * counts from the next one. Notification presets go back to Vibrator as a sequence of steps. The
 * probe must have succeeded before a request makes sense, which is why TryCreate hands out null
 * instead of a half-probed object.
 */
#include "services/presentation/haptics/android/AndroidVibratorPlatform.h"

#include <algorithm>
#include <cmath>

#include "framework/logging/LogManager.h"
#include "services/presentation/haptics/Vibrator.h"
#include "services/presentation/haptics/android/AndroidVibrationSupport.h"

namespace CorvellaGames::VibrationModule::Android {
namespace {

using platform::android::AndroidBridge;
using platform::android::JavaObject;

// Unwraps a bridge answer as T. A variant holding another type becomes a JavaException, so a
// surprising answer ends the probe the same way as a refused call and reaches the handler in
// TryCreate.
template <class T>
T As(const platform::android::JavaValue& value) {
  if (!std::holds_alternative<T>(value))
    throw platform::android::JavaException("java.lang.ClassCastException: unexpected answer");
  return std::get<T>(value);
}

// An intensity as an amplitude of 0..255; NaN counts as 0 (clamping passes NaN through, and
// casting it to an integer is undefined).
int32_t Amplitude(float intensity) {
  if (std::isnan(intensity)) return 0;
  // The cast cuts off the fraction: 0.5 gives 127.5 and so 127, while 1.0 and anything above it
  // give 255.
  return static_cast<int32_t>(std::clamp(intensity, 0.f, 1.f) * 255.f);
}

}  // namespace

JavaObject AndroidVibratorPlatform::CurrentActivity;
JavaObject AndroidVibratorPlatform::PlayerView;
JavaObject AndroidVibratorPlatform::VibratorService;
JavaObject AndroidVibratorPlatform::VibrationEffectClass;
std::optional<int32_t> AndroidVibratorPlatform::SDKVersion;
bool AndroidVibratorPlatform::SupportVibrationEffect = false;
bool AndroidVibratorPlatform::SupportPredefinedEffect = false;
bool AndroidVibratorPlatform::SupportVibrationCompositionEffect = false;
bool AndroidVibratorPlatform::SupportOverrideGlobalSetting = false;
bool AndroidVibratorPlatform::HasAmplitudeControl = false;

AndroidVibratorPlatform::AndroidVibratorPlatform() {
  // The version is read once per process; a later instance finds it set and only derives the flags
  // from it again.
  if (!SDKVersion)
    SDKVersion = As<int32_t>(AndroidBridge::GetStaticField("android.os.Build$VERSION", "SDK_INT"));
  const int32_t version = *SDKVersion;
  // Version 29, for example, turns on effects, predefined effects and the settings override but
  // not composition. These flags must be set before the steps below, which test
  // SupportVibrationEffect.
  SupportVibrationEffect = version >= 26;
  SupportPredefinedEffect = version >= 29;
  SupportVibrationCompositionEffect = version >= 30;
  SupportOverrideGlobalSetting = version <= 32;

  // Each reference is looked up only while it is null, so a later instance reuses what was found
  // and asks again for what was not. The activity comes first because the view and the service are
  // reached through it.
  if (!CurrentActivity)
    CurrentActivity = As<JavaObject>(
        AndroidBridge::GetStaticField(AndroidBridge::kPlayerClass, "currentActivity"));
  if (!PlayerView) {
    // android.R.id.content is the container Android puts an activity's layout in; its first child
    // is taken as the player's view.
    int32_t content = As<int32_t>(AndroidBridge::GetStaticField("android.R$id", "content"));
    JavaObject root =
        As<JavaObject>(AndroidBridge::Call(CurrentActivity, "findViewById", {content}));
    PlayerView = As<JavaObject>(AndroidBridge::Call(root, "getChildAt", {int32_t{0}}));
  }
  if (!VibratorService)
    VibratorService = As<JavaObject>(
        AndroidBridge::Call(CurrentActivity, "getSystemService", {std::string("vibrator")}));
  // The class exists only from API level 26, so on older systems the lookup is skipped rather than
  // left to fail the whole probe.
  if (!VibrationEffectClass && SupportVibrationEffect)
    VibrationEffectClass = AndroidBridge::FindClass("android.os.VibrationEffect");

  // The null test comes first, so a device without the service counts as unable to vibrate and no
  // method is called on a null reference.
  canVibrate_ = VibratorService && As<bool>(AndroidBridge::Call(VibratorService, "hasVibrator"));
  // hasAmplitudeControl was added to the Java vibrator in API level 26, hence the version flag
  // ahead of the call.
  HasAmplitudeControl = SupportVibrationEffect && VibratorService &&
                        As<bool>(AndroidBridge::Call(VibratorService, "hasAmplitudeControl"));
}

std::unique_ptr<AndroidVibratorPlatform> AndroidVibratorPlatform::TryCreate() {
  try {
    return std::make_unique<AndroidVibratorPlatform>();
  } catch (const std::exception& e) {
    // Without a probe there is nothing to call safely: the module runs without a platform.
    CorvellaGames::Utilities::LogManager::GetLogger("Vibrator")
        .Error("The device's vibrator could not be probed; haptics stay off.", e);
    return nullptr;
  }
}

void AndroidVibratorPlatform::ResetProbeForTesting() {
  // The references and the version must be emptied, since the constructor fills only what is
  // empty. Instances that already exist keep their own canVibrate_.
  CurrentActivity = PlayerView = VibratorService = VibrationEffectClass = JavaObject{};
  SDKVersion.reset();
  SupportVibrationEffect = SupportPredefinedEffect = SupportVibrationCompositionEffect = false;
  SupportOverrideGlobalSetting = HasAmplitudeControl = false;
}

bool AndroidVibratorPlatform::HapticFeedbackChain(VibrationEffectConstants effect,
                                                  const VibratorConfig& config) {
  // An effect with no mapped feedback key, or a key whose feedback is refused, moves on to a plain
  // vibration. The chain stops at the first feedback that is accepted, so the user does not feel
  // two.
  auto key = config.AndroidHapticFeedbackFallbacks.find(effect);
  if (key != config.AndroidHapticFeedbackFallbacks.end() &&
      HapticFeedback::Feedback(key->second, SupportOverrideGlobalSetting))
    return true;
  if (SupportVibrationEffect)
    return VibrationEffect::VibrateOneShot(config.AndroidDefaultTransientVibrationDuration,
                                           VibrationEffect::DEFAULT_AMPLITUDE);
  return LegacyVibration::VibrateInternal(config.AndroidDefaultTransientVibrationDuration);
}

bool AndroidVibratorPlatform::VibrateTransient(float intensity, float /*sharpness*/) {
  const VibratorConfig& config = Vibrator::Settings();
  // Brought into 0..1 first, so that the amplitude and the thresholds below work from the same
  // number.
  intensity = std::isnan(intensity) ? 0.f : std::clamp(intensity, 0.f, 1.f);
  // With amplitude control the strength is sent as it is, unless the settings ask for predefined
  // effects.
  if (HasAmplitudeControl && !config.AndroidUsePredefinedVibrationEffectsOnTransient)
    return VibrationEffect::VibrateOneShot(config.AndroidDefaultTransientVibrationDuration,
                                           Amplitude(intensity));
  // The tick is what remains when neither threshold is reached. The heavy one is tested first
  // because a strong intensity normally passes both: with thresholds of 0.4 and 0.8, 0.6 gives a
  // click and 0.9 a heavy click.
  VibrationEffectConstants effect = VibrationEffectConstants::EFFECT_TICK;
  if (intensity >= config.EffectHeavyClickMinIntensity)
    effect = VibrationEffectConstants::EFFECT_HEAVY_CLICK;
  else if (intensity >= config.EffectClickMinIntensity)
    effect = VibrationEffectConstants::EFFECT_CLICK;
  if (SupportPredefinedEffect) return VibrationEffect::VibratePredefined(effect);
  return HapticFeedbackChain(effect, config);
}

bool AndroidVibratorPlatform::VibrateImpactFeedback(UIVibrationType vibrationType) {
  const VibratorConfig& config = Vibrator::Settings();
  auto effect = config.AndroidVibrationEffectFallbacks.find(vibrationType);
  if (effect == config.AndroidVibrationEffectFallbacks.end()) {
    CorvellaGames::Utilities::LogManager::GetLogger("Vibrator")
        .Warn("No vibration effect is set for " + std::string(ToString(vibrationType)) + ".");
    return false;
  }
  if (SupportPredefinedEffect) return VibrationEffect::VibratePredefined(effect->second);
  return HapticFeedbackChain(effect->second, config);
}

bool AndroidVibratorPlatform::VibrateContinuous(float intensity, float /*sharpness*/,
                                                float duration) {
  // Kept where rounding to 64-bit milliseconds is defined; a NaN duration is none.
  const double seconds = std::isnan(duration) ? 0.0 : std::clamp(double(duration), -1e9, 1e9);
  // Rounded to the nearest millisecond: 0.25 s gives 250, and the largest duration kept, 1e9 s,
  // gives 1e12, well inside 64 bits.
  const int64_t milliseconds = static_cast<int64_t>(std::llround(seconds * 1000.0));
  // The old call takes only a length, so the intensity is lost on this path.
  if (!SupportVibrationEffect) return LegacyVibration::VibrateInternal(milliseconds);
  return VibrationEffect::VibrateOneShot(milliseconds, Amplitude(intensity));
}

bool AndroidVibratorPlatform::VibrateNotificationFeedback(UIVibrationPreset feedback) {
  const VibratorConfig& config = Vibrator::Settings();
  auto steps = config.AndroidUIVibrationPresetFallbacks.find(feedback);
  if (steps == config.AndroidUIVibrationPresetFallbacks.end()) {
    CorvellaGames::Utilities::LogManager::GetLogger("Vibrator")
        .Warn("No vibration steps are set for the preset " + std::string(ToString(feedback)) + ".");
    return false;
  }
  // The steps due at once run inside this call; when every one of them failed the device did
  // not vibrate, and saying so beats a success that never happened.
  std::optional<bool> immediate = Vibrator::StartSequence(steps->second);
  // An empty answer reports no failure and counts as success; a false one is passed on to the
  // caller.
  return immediate.value_or(true);
}

void AndroidVibratorPlatform::StopVibration() {
  VibrationEffect::Cancel();
}

}  // namespace CorvellaGames::VibrationModule::Android
