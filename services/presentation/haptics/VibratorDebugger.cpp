/*
 * Builds the page from getters, setters and button callbacks handed to the base class. The
 * required part shows live capability flags; the optional part holds editable values and buttons
 * that read them when pressed. The module's buttons go through Vibrator::Vibrate, whereas the
 * primitive, effect and feedback buttons call the Android wrappers. Order numbers place the
 * groups, and each group starts at a fixed number.
 */
#include "services/presentation/haptics/VibratorDebugger.h"

#include <string>
#include <utility>

#include "services/presentation/haptics/Vibrator.h"
#include "services/presentation/haptics/android/AndroidVibrationSupport.h"
#include "services/presentation/haptics/android/AndroidVibratorPlatform.h"

namespace CorvellaGames::VibrationModule {

using Android::AndroidVibratorPlatform;
using Android::HapticFeedbackConstants;
using Android::VibrationEffectCompositionConstants;
using Android::VibrationEffectConstants;

// The base class adds its own views first. Each getter reads its flag when it is called, so the
// page follows values that the platform sets after the page was built.
void VibratorDebugger::InitializeRequiredParameters() {
  ModuleDebugger::InitializeRequiredParameters();
  // The six views take consecutive priorities, from FirstRequiredPriority + 6 to
  // FirstRequiredPriority + 11.
  int32_t p = FirstRequiredPriority + 6;
  AddRequiredView<bool>(
      "CanVibrate", [] { return Vibrator::CanVibrate(); }, {}, p++);
  AddRequiredView<bool>(
      "SupportVibrationEffect", [] { return AndroidVibratorPlatform::SupportVibrationEffect; }, {},
      p++);
  AddRequiredView<bool>(
      "SupportPredefinedEffect", [] { return AndroidVibratorPlatform::SupportPredefinedEffect; },
      {}, p++);
  AddRequiredView<bool>(
      "HasAmplitudeControl", [] { return AndroidVibratorPlatform::HasAmplitudeControl; }, {}, p++);
  AddRequiredView<bool>(
      "SupportVibrationCompositionEffect",
      [] { return AndroidVibratorPlatform::SupportVibrationCompositionEffect; }, {}, p++);
  AddRequiredView<bool>(
      "SupportOverrideGlobalSetting",
      [] { return AndroidVibratorPlatform::SupportOverrideGlobalSetting; }, {}, p++);
}

// Order numbers are set by hand at the start of a group and counted up inside it. Adding an entry
// to a list moves the later ones in that group, so check that it doesn't run into the next fixed
// number.
void VibratorDebugger::InitializeOptionalParameters() {
  AddOptionalView<float>(
      "Duration", [this] { return duration; }, [this](float v) { duration = v; }, 1);
  AddOptionalView<float>(
      "Intensity", [this] { return intensity; }, [this](float v) { intensity = v; }, 2);
  AddOptionalView<float>(
      "Sharpness", [this] { return sharpness; }, [this](float v) { sharpness = v; }, 3);
  // The number of arguments picks the overload: two floats make a transient, three make a
  // continuous vibration with the duration first.
  AddOptionalButton(
      "Transient", [this] { Vibrator::Vibrate(intensity, sharpness); }, 4);
  AddOptionalButton(
      "Continuous", [this] { Vibrator::Vibrate(duration, intensity, sharpness); }, 5);

  const std::pair<const char*, UIVibrationType> types[] = {
      {"SOFT", UIVibrationType::Soft},   {"SELECTION", UIVibrationType::Selection},
      {"LIGHT", UIVibrationType::Light}, {"MEDIUM", UIVibrationType::Medium},
      {"RIGID", UIVibrationType::Rigid}, {"HEAVY", UIVibrationType::Heavy}};
  // The six types take 6 to 11 and the three presets carry on with 12 to 14, just below the fixed
  // 15 of Scale.
  int32_t order = 6;
  // The callback holds its own copy of the type, because the array and the loop variable are gone
  // by the time the button is pressed.
  for (const auto& [name, type] : types)
    AddOptionalButton(
        name, [type = type] { Vibrator::Vibrate(type); }, order++);

  const std::pair<const char*, UIVibrationPreset> presets[] = {
      {"SUCCESS", UIVibrationPreset::Success},
      {"WARNING", UIVibrationPreset::Warning},
      {"ERROR", UIVibrationPreset::Error}};
  for (const auto& [name, preset] : presets)
    AddOptionalButton(
        name, [preset = preset] { Vibrator::Vibrate(preset); }, order++);

  // Scale and Delay serve the primitive buttons below. A negative value is meaningful: it leaves
  // that argument out of the call.
  AddOptionalView<float>(
      "Scale", [this] { return scale; }, [this](float v) { scale = v; }, 15);
  AddOptionalView<int32_t>(
      "Delay", [this] { return delay; }, [this](int32_t v) { delay = v; }, 16);

  using P = VibrationEffectCompositionConstants;
  const std::pair<const char*, P> primitives[] = {{"PRIMITIVE_CLICK", P::PRIMITIVE_CLICK},
                                                  {"PRIMITIVE_LOW_TICK", P::PRIMITIVE_LOW_TICK},
                                                  {"PRIMITIVE_QUICK_FALL", P::PRIMITIVE_QUICK_FALL},
                                                  {"PRIMITIVE_QUICK_RISE", P::PRIMITIVE_QUICK_RISE},
                                                  {"PRIMITIVE_SLOW_RISE", P::PRIMITIVE_SLOW_RISE},
                                                  {"PRIMITIVE_SPIN", P::PRIMITIVE_SPIN},
                                                  {"PRIMITIVE_THUD", P::PRIMITIVE_THUD},
                                                  {"PRIMITIVE_TICK", P::PRIMITIVE_TICK}};
  // Eight primitives fill 20 to 27. Two more would fit before the effects, which start at 30.
  order = 20;
  for (const auto& [name, primitive] : primitives)
    AddOptionalButton(
        name,
        [this, primitive = primitive] {
          // The element is made at each press, so it picks up the current scale and delay.
          Android::VibrationEffectComposition::CompositeVibration element;
          element.PrimitiveID = static_cast<int32_t>(primitive);
          if (scale >= 0) element.Scale = scale;
          // VibrateComposite passes a delay just when a scale is set too. With scale -1 and delay
          // 50 the device gets the primitive alone; with scale 1 and delay 50 it gets all three
          // values.
          if (delay >= 0) element.Delay = delay;
          // VibrateComposite takes a span, which doesn't own its elements, so this one-element
          // array has to live until the call returns.
          const Android::VibrationEffectComposition::CompositeVibration elements[] = {element};
          Android::VibrationEffectComposition::VibrateComposite(elements);
        },
        order++);

  using E = VibrationEffectConstants;
  const std::pair<const char*, E> effects[] = {{"EFFECT_CLICK", E::EFFECT_CLICK},
                                               {"EFFECT_TICK", E::EFFECT_TICK},
                                               {"EFFECT_HEAVY_CLICK", E::EFFECT_HEAVY_CLICK},
                                               {"EFFECT_DOUBLE_CLICK", E::EFFECT_DOUBLE_CLICK}};
  // The four effects take 30 to 33.
  order = 30;
  for (const auto& [name, effect] : effects)
    AddOptionalButton(
        name, [effect = effect] { Android::VibrationEffect::VibratePredefined(effect); }, order++);

  using H = HapticFeedbackConstants;
  // KEYBOARD_PRESS has no button of its own: it has the same value as KEYBOARD_TAP, so
  // HF_KEYBOARD_TAP already sends it.
  const std::pair<const char*, H> keys[] = {{"HF_LONG_PRESS", H::LONG_PRESS},
                                            {"HF_VIRTUAL_KEY", H::VIRTUAL_KEY},
                                            {"HF_CONTEXT_CLICK", H::CONTEXT_CLICK},
                                            {"HF_KEYBOARD_TAP", H::KEYBOARD_TAP},
                                            {"HF_CLOCK_TICK", H::CLOCK_TICK},
                                            {"HF_KEYBOARD_RELEASE", H::KEYBOARD_RELEASE},
                                            {"HF_TEXT_HANDLE_MOVE", H::TEXT_HANDLE_MOVE},
                                            {"HF_GESTURE_START", H::GESTURE_START},
                                            {"HF_GESTURE_END", H::GESTURE_END},
                                            {"HF_CONFIRM", H::CONFIRM},
                                            {"HF_REJECT", H::REJECT},
                                            {"HF_VIRTUAL_KEY_RELEASE", H::VIRTUAL_KEY_RELEASE}};
  // The twelve keys take 40 to 51; nothing follows them, so this list can grow freely.
  order = 40;
  // Passing false sends no override flag, so the device's own touch-feedback setting still applies
  // to these buttons.
  for (const auto& [name, key] : keys)
    AddOptionalButton(
        name, [key = key] { Android::HapticFeedback::Feedback(key, false); }, order++);
}

}  // namespace CorvellaGames::VibrationModule
