// Easing functions: map a tween's linear progress 0..1 to the eased progress. OutQuad is the
// default of every tween. Pure functions, any thread. Back and Elastic overshoot 0..1.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress t (clamped to 0..1) through the ease; 0 maps to 0 and 1 to 1 for every ease.
float EvaluateEase(Ease ease, float t);

std::string_view EaseName(Ease ease);                  // "OutQuad"
std::optional<Ease> ParseEase(std::string_view name);  // nullopt for an unknown name

}  // namespace engine
