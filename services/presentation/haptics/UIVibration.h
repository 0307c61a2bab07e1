// The kinds of vibration callers ask the haptics module for: a user-interface impact of a
// named strength, a notification pattern, and one step of a timed list of impacts. Plain
// values, with their names as the settings asset and the debug page write them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace CorvellaGames::VibrationModule {

enum class UIVibrationType { Soft = 0, Selection = 1, Light = 2, Medium = 3, Rigid = 4, Heavy = 5 };
enum class UIVibrationPreset { Warning = 0, Error = 1, Success = 2 };

// One step of a sequence: wait Delay seconds (from the previous step, or the start), then
// vibrate with Type.
struct UIVibrationSequence {
  UIVibrationType Type = UIVibrationType::Soft;
  float Delay = 0.f;
  bool operator==(const UIVibrationSequence&) const = default;
};

inline constexpr std::array<UIVibrationType, 6> kAllUIVibrationTypes = {
    UIVibrationType::Soft,   UIVibrationType::Selection, UIVibrationType::Light,
    UIVibrationType::Medium, UIVibrationType::Rigid,     UIVibrationType::Heavy};
inline constexpr std::array<UIVibrationPreset, 3> kAllUIVibrationPresets = {
    UIVibrationPreset::Warning, UIVibrationPreset::Error, UIVibrationPreset::Success};

std::string_view ToString(UIVibrationType type);      // "Soft", ...
std::string_view ToString(UIVibrationPreset preset);  // "Warning", ...
std::optional<UIVibrationType> ParseUIVibrationType(std::string_view name);
std::optional<UIVibrationPreset> ParseUIVibrationPreset(std::string_view name);

}  // namespace CorvellaGames::VibrationModule
