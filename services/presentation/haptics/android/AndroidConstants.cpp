/*
 * Turns the text names of Android's vibration constants into their enum values. Each parser owns a
 * fixed table and hands it to one shared search, which answers nullopt for a name it doesn't hold,
 * leaving the caller to decide what an unknown name means.
 */
#include "services/presentation/haptics/android/AndroidConstants.h"

#include <utility>

namespace CorvellaGames::VibrationModule::Android {
namespace {

// Compares names exactly, case included, from first to last: "effect_click" finds nothing. The
// array size is deduced, so a table can grow without a count to update.
template <class E, size_t N>
std::optional<E> Lookup(const std::pair<std::string_view, E> (&table)[N], std::string_view name) {
  for (const auto& [entryName, value] : table)
    if (entryName == name) return value;
  return std::nullopt;
}

}  // namespace

std::optional<VibrationEffectConstants> ParseVibrationEffect(std::string_view name) {
  using E = VibrationEffectConstants;
  // The string_views point at string literals, which live as long as the program, so the static
  // table never dangles. A new enum value can't be parsed until it is added here as well.
  static const std::pair<std::string_view, E> table[] = {
      {"EFFECT_CLICK", E::EFFECT_CLICK},
      {"EFFECT_DOUBLE_CLICK", E::EFFECT_DOUBLE_CLICK},
      {"EFFECT_TICK", E::EFFECT_TICK},
      {"EFFECT_HEAVY_CLICK", E::EFFECT_HEAVY_CLICK}};
  return Lookup(table, name);
}

std::optional<HapticFeedbackConstants> ParseHapticFeedback(std::string_view name) {
  using H = HapticFeedbackConstants;
  // KEYBOARD_TAP and KEYBOARD_PRESS both give the value 3, so the name can't be recovered from the
  // result.
  static const std::pair<std::string_view, H> table[] = {
      {"LONG_PRESS", H::LONG_PRESS},
      {"VIRTUAL_KEY", H::VIRTUAL_KEY},
      {"KEYBOARD_TAP", H::KEYBOARD_TAP},
      {"KEYBOARD_PRESS", H::KEYBOARD_PRESS},
      {"CLOCK_TICK", H::CLOCK_TICK},
      {"CONTEXT_CLICK", H::CONTEXT_CLICK},
      {"KEYBOARD_RELEASE", H::KEYBOARD_RELEASE},
      {"VIRTUAL_KEY_RELEASE", H::VIRTUAL_KEY_RELEASE},
      {"TEXT_HANDLE_MOVE", H::TEXT_HANDLE_MOVE},
      {"GESTURE_START", H::GESTURE_START},
      {"GESTURE_END", H::GESTURE_END},
      {"CONFIRM", H::CONFIRM},
      {"REJECT", H::REJECT}};
  return Lookup(table, name);
}

// Names carry their PRIMITIVE_ prefix, just as the effect names above carry EFFECT_; the
// haptic-feedback names have no prefix.
std::optional<VibrationEffectCompositionConstants> ParseCompositionPrimitive(
    std::string_view name) {
  using P = VibrationEffectCompositionConstants;
  static const std::pair<std::string_view, P> table[] = {
      {"PRIMITIVE_CLICK", P::PRIMITIVE_CLICK},
      {"PRIMITIVE_THUD", P::PRIMITIVE_THUD},
      {"PRIMITIVE_SPIN", P::PRIMITIVE_SPIN},
      {"PRIMITIVE_QUICK_RISE", P::PRIMITIVE_QUICK_RISE},
      {"PRIMITIVE_SLOW_RISE", P::PRIMITIVE_SLOW_RISE},
      {"PRIMITIVE_QUICK_FALL", P::PRIMITIVE_QUICK_FALL},
      {"PRIMITIVE_TICK", P::PRIMITIVE_TICK},
      {"PRIMITIVE_LOW_TICK", P::PRIMITIVE_LOW_TICK}};
  return Lookup(table, name);
}

}  // namespace CorvellaGames::VibrationModule::Android
