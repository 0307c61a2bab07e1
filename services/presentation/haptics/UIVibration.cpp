/*
 * Converts the vibration enums to their names and back. Parsing compares against ToString over the
 * header's lists, so a new enumerator needs both a case here and a list entry.
 */
#include "services/presentation/haptics/UIVibration.h"

namespace CorvellaGames::VibrationModule {

std::string_view ToString(UIVibrationType type) {
  switch (type) {
    case UIVibrationType::Soft:
      return "Soft";
    case UIVibrationType::Selection:
      return "Selection";
    case UIVibrationType::Light:
      return "Light";
    case UIVibrationType::Medium:
      return "Medium";
    case UIVibrationType::Rigid:
      return "Rigid";
    case UIVibrationType::Heavy:
      return "Heavy";
  }
  // Reached only by a number outside the enum. Without a default label, compilers can warn about a
  // missing case.
  return "Unknown";
}

std::string_view ToString(UIVibrationPreset preset) {
  switch (preset) {
    case UIVibrationPreset::Warning:
      return "Warning";
    case UIVibrationPreset::Error:
      return "Error";
    case UIVibrationPreset::Success:
      return "Success";
  }
  return "Unknown";
}

// The match is exact: "Light" is found, "light" and "Unknown" give none.
std::optional<UIVibrationType> ParseUIVibrationType(std::string_view name) {
  for (UIVibrationType type : kAllUIVibrationTypes)
    if (ToString(type) == name) return type;
  return std::nullopt;
}

std::optional<UIVibrationPreset> ParseUIVibrationPreset(std::string_view name) {
  for (UIVibrationPreset preset : kAllUIVibrationPresets)
    if (ToString(preset) == name) return preset;
  return std::nullopt;
}

}  // namespace CorvellaGames::VibrationModule
