// The haptics module's settings asset ("Config/VibratorConfig"): the module switch and the
// Android fallback tables that turn an impact type or a preset into what a device offers.
// A new asset holds the defaults below; the stored asset's values win. Read on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/ModuleConfig.h"
#include "services/presentation/haptics/UIVibration.h"
#include "services/presentation/haptics/android/AndroidConstants.h"

namespace CorvellaGames::VibrationModule {

// Enabled (default true, also the first value of Vibrator::Enabled) and AutoInitialize come
// from the asset; haptics never need the network.
class VibratorConfig : public Kitsmith::SimpleModuleConfig<false> {
 public:
  using VibrationEffectConstants = Android::VibrationEffectConstants;
  using HapticFeedbackConstants = Android::HapticFeedbackConstants;

  std::map<UIVibrationPreset, std::vector<UIVibrationSequence>> AndroidUIVibrationPresetFallbacks =
      {{UIVibrationPreset::Success,
        {{UIVibrationType::Medium, 0.f}, {UIVibrationType::Heavy, 0.15f}}},
       {UIVibrationPreset::Warning,
        {{UIVibrationType::Heavy, 0.f}, {UIVibrationType::Medium, 0.175f}}},
       {UIVibrationPreset::Error,
        {{UIVibrationType::Medium, 0.f},
         {UIVibrationType::Medium, 0.125f},
         {UIVibrationType::Heavy, 0.125f},
         {UIVibrationType::Soft, 0.125f}}}};
  std::map<UIVibrationType, VibrationEffectConstants> AndroidVibrationEffectFallbacks = {
      {UIVibrationType::Soft, VibrationEffectConstants::EFFECT_TICK},
      {UIVibrationType::Selection, VibrationEffectConstants::EFFECT_TICK},
      {UIVibrationType::Light, VibrationEffectConstants::EFFECT_TICK},
      {UIVibrationType::Medium, VibrationEffectConstants::EFFECT_CLICK},
      {UIVibrationType::Rigid, VibrationEffectConstants::EFFECT_HEAVY_CLICK},
      {UIVibrationType::Heavy, VibrationEffectConstants::EFFECT_HEAVY_CLICK}};
  bool AndroidUsePredefinedVibrationEffectsOnTransient = true;
  float EffectClickMinIntensity = 0.33f;
  float EffectHeavyClickMinIntensity = 0.66f;
  std::map<VibrationEffectConstants, HapticFeedbackConstants> AndroidHapticFeedbackFallbacks = {
      {VibrationEffectConstants::EFFECT_TICK, HapticFeedbackConstants::LONG_PRESS},
      {VibrationEffectConstants::EFFECT_DOUBLE_CLICK, HapticFeedbackConstants::VIRTUAL_KEY},
      {VibrationEffectConstants::EFFECT_CLICK, HapticFeedbackConstants::VIRTUAL_KEY},
      {VibrationEffectConstants::EFFECT_HEAVY_CLICK, HapticFeedbackConstants::VIRTUAL_KEY}};
  int64_t AndroidDefaultTransientVibrationDuration = 40;  // milliseconds

  // Intensity bands (lowest, highest) of the three predefined effects.
  std::pair<float, float> EffectTick() const { return {0.f, EffectClickMinIntensity}; }
  std::pair<float, float> EffectClick() const {
    return {EffectClickMinIntensity, EffectHeavyClickMinIntensity};
  }
  std::pair<float, float> EffectHeavyClick() const { return {EffectHeavyClickMinIntensity, 1.f}; }

  void Deserialize(const nlohmann::json& json) override;

  // Overwrites the fields the asset names. A field of the wrong kind or an unknown name keeps
  // its value and adds a line to problems, so a damaged asset never stops the module.
  void ReadJson(const nlohmann::json& asset, std::vector<std::string>* problems = nullptr);
};

}  // namespace CorvellaGames::VibrationModule
