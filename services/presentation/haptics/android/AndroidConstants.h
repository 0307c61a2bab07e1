// Android's published constants that the vibrator platform passes by value: the predefined
// vibration effects, the composition primitives and the view haptic-feedback keys, with their
// names as the settings asset and the debug page write them.
#pragma once

#include <optional>
#include <string_view>

namespace CorvellaGames::VibrationModule::Android {

enum class VibrationEffectConstants {
  EFFECT_CLICK = 0,
  EFFECT_DOUBLE_CLICK = 1,
  EFFECT_TICK = 2,
  EFFECT_HEAVY_CLICK = 5,
};

enum class VibrationEffectCompositionConstants {
  PRIMITIVE_CLICK = 1,
  PRIMITIVE_THUD = 2,
  PRIMITIVE_SPIN = 3,
  PRIMITIVE_QUICK_RISE = 4,
  PRIMITIVE_SLOW_RISE = 5,
  PRIMITIVE_QUICK_FALL = 6,
  PRIMITIVE_TICK = 7,
  PRIMITIVE_LOW_TICK = 8,
};

// KEYBOARD_TAP and KEYBOARD_PRESS share the value 3, as on Android.
enum class HapticFeedbackConstants {
  LONG_PRESS = 0,
  VIRTUAL_KEY = 1,
  KEYBOARD_TAP = 3,
  KEYBOARD_PRESS = 3,
  CLOCK_TICK = 4,
  CONTEXT_CLICK = 6,
  KEYBOARD_RELEASE = 7,
  VIRTUAL_KEY_RELEASE = 8,
  TEXT_HANDLE_MOVE = 9,
  GESTURE_START = 12,
  GESTURE_END = 13,
  CONFIRM = 16,
  REJECT = 17,
};

std::optional<VibrationEffectConstants> ParseVibrationEffect(std::string_view name);
std::optional<HapticFeedbackConstants> ParseHapticFeedback(std::string_view name);
std::optional<VibrationEffectCompositionConstants> ParseCompositionPrimitive(std::string_view name);

}  // namespace CorvellaGames::VibrationModule::Android
