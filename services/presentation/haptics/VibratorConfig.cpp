/*
 * Fills a VibratorConfig from parsed JSON without letting a bad entry abort the load. Deserialize
 * lets the base class read its part, then ReadJson overlays the module's own fields and gathers
 * complaints, which are logged as warnings. Simple fields are replaced one at a time, while the
 * three fallback tables are rebuilt in a local map and swapped in whole.
 */
#include "services/presentation/haptics/VibratorConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace CorvellaGames::VibrationModule {
namespace {

using nlohmann::json;

// With a null list the complaint is dropped, so ReadJson can run silently.
void Problem(std::vector<std::string>* problems, std::string line) {
  if (problems) problems->push_back(std::move(line));
}

// A missing name is normal and leaves the field alone without a complaint. Booleans and numbers
// are not interchangeable: 1 for a bool field or true for a float field is reported and the
// default stays.
template <class T>
void ReadValue(const json& asset, const char* name, T& field, std::vector<std::string>* problems) {
  auto it = asset.find(name);
  if (it == asset.end()) return;
  bool fits;
  if constexpr (std::is_same_v<T, bool>)
    fits = it->is_boolean();
  else
    fits = it->is_number();
  if (!fits) {
    Problem(problems, std::string(name) + " has the wrong kind of value; the default is kept.");
    return;
  }
  // The number is converted to the field's type, so 40.7 read into the int64_t duration is stored
  // as 40.
  field = it->get<T>();
}

}  // namespace

void VibratorConfig::Deserialize(const json& asset) {
  SimpleModuleConfig::Deserialize(asset);
  std::vector<std::string> problems;
  ReadJson(asset, &problems);
  for (const std::string& problem : problems) engine::Log::Warning("VibratorConfig: " + problem);
}

// Problems are handled per entry, so one bad field doesn't keep the later ones from being read.
void VibratorConfig::ReadJson(const json& asset, std::vector<std::string>* problems) {
  if (!asset.is_object()) {
    Problem(problems, "VibratorConfig is not an object; the defaults are used.");
    return;
  }
  ReadValue(asset, "AndroidUsePredefinedVibrationEffectsOnTransient",
            AndroidUsePredefinedVibrationEffectsOnTransient, problems);
  ReadValue(asset, "EffectClickMinIntensity", EffectClickMinIntensity, problems);
  ReadValue(asset, "EffectHeavyClickMinIntensity", EffectHeavyClickMinIntensity, problems);
  ReadValue(asset, "AndroidDefaultTransientVibrationDuration",
            AndroidDefaultTransientVibrationDuration, problems);

  // A table in the asset replaces the default table instead of merging with it. An asset that
  // lists just Success therefore ends up with no entry for Warning or Error.
  if (auto it = asset.find("AndroidUIVibrationPresetFallbacks"); it != asset.end()) {
    if (!it->is_object()) {
      Problem(problems, "AndroidUIVibrationPresetFallbacks is not a table; the defaults are kept.");
    } else {
      // Built aside so that the defaults remain in place until the whole table has been read.
      decltype(AndroidUIVibrationPresetFallbacks) table;
      for (const auto& [name, steps] : it->items()) {
        auto preset = ParseUIVibrationPreset(name);
        if (!preset || !steps.is_array()) {
          Problem(problems, "Preset " + name + " is unknown or not a list; it is left out.");
          continue;
        }
        std::vector<UIVibrationSequence> sequence;
        for (const json& step : steps) {
          // The order of the tests matters: operator[] on a const json requires the key to exist,
          // so the object and contains checks must come first.
          auto type = step.is_object() && step.contains("Type") && step["Type"].is_string()
                          ? ParseUIVibrationType(step["Type"].get<std::string>())
                          : std::nullopt;
          // A missing or non-numeric Delay counts as 0 and is not reported.
          float delay = step.is_object() && step.contains("Delay") && step["Delay"].is_number()
                            ? step["Delay"].get<float>()
                            : 0.f;
          // Just this step is lost, along with its delay; the other steps keep their order.
          if (!type) {
            Problem(problems, "A step of preset " + name + " has no known Type; it is left out.");
            continue;
          }
          sequence.push_back({*type, delay});
        }
        // An empty list, or one whose steps were all left out, still stores the preset with an
        // empty sequence.
        table[*preset] = std::move(sequence);
      }
      AndroidUIVibrationPresetFallbacks = std::move(table);
    }
  }

  if (auto it = asset.find("AndroidVibrationEffectFallbacks"); it != asset.end()) {
    if (!it->is_object()) {
      Problem(problems, "AndroidVibrationEffectFallbacks is not a table; the defaults are kept.");
    } else {
      decltype(AndroidVibrationEffectFallbacks) table;
      for (const auto& [name, effectName] : it->items()) {
        auto type = ParseUIVibrationType(name);
        auto effect = effectName.is_string()
                          ? Android::ParseVibrationEffect(effectName.get<std::string>())
                          : std::nullopt;
        // Both sides must parse: the key as an impact type and the value as the name of a
        // predefined effect.
        if (!type || !effect) {
          Problem(problems, "Effect fallback " + name + " is unknown; it is left out.");
          continue;
        }
        table[*type] = *effect;
      }
      AndroidVibrationEffectFallbacks = std::move(table);
    }
  }

  if (auto it = asset.find("AndroidHapticFeedbackFallbacks"); it != asset.end()) {
    if (!it->is_object()) {
      Problem(problems, "AndroidHapticFeedbackFallbacks is not a table; the defaults are kept.");
    } else {
      decltype(AndroidHapticFeedbackFallbacks) table;
      for (const auto& [name, keyName] : it->items()) {
        // Here the effect name is the key and the haptic-feedback name the value, so the output of
        // the previous table can be looked up in this one.
        auto effect = Android::ParseVibrationEffect(name);
        auto key = keyName.is_string() ? Android::ParseHapticFeedback(keyName.get<std::string>())
                                       : std::nullopt;
        if (!effect || !key) {
          Problem(problems, "Haptic feedback fallback " + name + " is unknown; it is left out.");
          continue;
        }
        table[*effect] = *key;
      }
      AndroidHapticFeedbackFallbacks = std::move(table);
    }
  }
}

}  // namespace CorvellaGames::VibrationModule
