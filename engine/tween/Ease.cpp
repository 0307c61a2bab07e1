/*
 * Maps progress from 0 to 1 to an eased value and converts ease curves to and from their names.
 * EvaluateEase handles both ends itself, then derives each Out and InOut curve from the matching
 * In formula by mirroring it. The index arithmetic and the name table both rely on the order of
 * the enum: Linear, then groups of In, Out and InOut.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-families are defined once; Out and InOut are built from them.
float In(Ease family, float t) {
  switch (family) {
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::InQuad:
      return t * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::InExpo:
      return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
    case Ease::InCirc:
      return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
    case Ease::InElastic:
      if (t <= 0.f || t >= 1.f) return t;
      return -std::pow(2.f, 10.f * (t - 1.f)) * std::sin((t - 1.075f) * (2.f * kPi) / 0.3f);
    case Ease::InBack:
      // Dips below 0 before rising: t = 0.5 gives about -0.088, so users of the curve must accept
      // values outside 0 to 1.
      return t * t * ((kBack + 1.f) * t - kBack);
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    default:
      return t;
  }
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  // clamp would let NaN through.
  if (std::isnan(t)) return 0.f;
  t = std::clamp(t, 0.f, 1.f);
  if (ease == Ease::Linear) return t;
  if (t == 0.f || t == 1.f) return t;
  // InOutCubic has index 8, so its family is 8 / 3 * 3 = 6, InCubic, and 8 % 3 = 2 picks the last
  // case; t = 0.25 then gives 0.5^3 / 2 = 0.0625.
  const int index = int(ease) - int(Ease::InSine);
  const Ease family = Ease(int(Ease::InSine) + index / 3 * 3);
  switch (index % 3) {
    case 0:
      return In(family, t);
    case 1:
      return 1.f - In(family, 1.f - t);
    default:
      return t < 0.5f ? In(family, 2.f * t) / 2.f : 1.f - In(family, 2.f - 2.f * t) / 2.f;
  }
}

namespace {
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce"};
}  // namespace

// A value beyond the table is named Linear.
std::string_view EaseName(Ease ease) {
  size_t i = size_t(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

// The match is exact, including case; an unknown name gives no value rather than Linear.
std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return Ease(i);
  return std::nullopt;
}

}  // namespace engine
