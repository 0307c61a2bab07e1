/*
 * Evaluates a keyframed curve by mapping the time into the key range and then interpolating
 * between the two neighbouring keys. The constructor and AddKey keep the keys sorted by time,
 * which the binary searches depend on, and the factories build through that constructor. Evaluate
 * deals with missing keys and wrapping, then EvaluateInside does the segment maths.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

float Wrap(float time, float start, float end, WrapMode mode) {
  const float span = end - start;
  if (span <= 0.f) return start;
  float offset = time - start;
  switch (mode) {
    case WrapMode::Clamp:
      return std::clamp(time, start, end);
    case WrapMode::Loop:
      offset = std::fmod(offset, span);
      // fmod keeps the sign of its first argument, so times before the start need one span added:
      // on a range of 0 to 2, time -0.5 maps to 1.5.
      if (offset < 0.f) offset += span;
      return start + offset;
    case WrapMode::PingPong: {
      // A full cycle is there and back, two spans long. On a range of 0 to 2, time 2.5 is half a
      // unit into the way back and maps to 1.5.
      float period = std::fmod(offset, 2.f * span);
      if (period < 0.f) period += 2.f * span;
      return start + (period <= span ? period : 2.f * span - period);
    }
  }
  return time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys of equal time in the order given, which matters because such a pair
  // makes a jump in the curve.
  std::stable_sort(keys_.begin(), keys_.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return Constant(t0, t1, v1);
  // With both inner tangents equal to the slope, the cubic reduces to a straight line. Equal times
  // were handled above, as they would divide by zero.
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, 0.f, slope}, {t1, v1, slope, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return Constant(t0, t1, v1);
  return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.f, 0.f}, {t1, value, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& keys, std::string* error) {
  if (!keys.is_array()) {
    if (error) *error = "curve keys are not an array";
    return {};
  }
  std::vector<Keyframe> parsed;
  for (const auto& k : keys) {
    if (!k.is_object() || !k.contains("time") || !k.contains("value") || !k["time"].is_number() ||
        !k["value"].is_number()) {
      if (error) *error = "a curve key needs numeric \"time\" and \"value\"";
      return {};
    }
    Keyframe key;
    key.time = k["time"].get<float>();
    key.value = k["value"].get<float>();
    if (k.contains("inTangent") && k["inTangent"].is_number())
      key.inTangent = k["inTangent"].get<float>();
    if (k.contains("outTangent") && k["outTangent"].is_number())
      key.outTangent = k["outTangent"].get<float>();
    parsed.push_back(key);
  }
  return AnimationCurve(std::move(parsed));
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return int(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < Length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty() || std::isnan(time)) return 0.f;
  if (keys_.size() == 1) return keys_.front().value;
  const float start = keys_.front().time;
  const float end = keys_.back().time;
  if (time < start) time = Wrap(time, start, end, preWrapMode);
  if (time > end) time = Wrap(time, start, end, postWrapMode);
  return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
  // Finds the first key strictly later than the time, so a time exactly on the last key gives
  // end() and returns that key's value.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  if (dt <= 0.f) return b.value;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // stepped segment
  const float t = (time - a.time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  // Hermite weights: h00 and h01 blend the values, h10 and h11 the tangents. Tangents are slopes
  // per unit of time while t runs from 0 to 1, hence the factor dt. Flat keys (0, 0) and (2, 4) at
  // time 0.5 give t = 0.25, h01 = 0.15625 and a result of 0.625.
  const float h00 = 2.f * t3 - 3.f * t2 + 1.f;
  const float h10 = t3 - 2.f * t2 + t;
  const float h01 = -2.f * t3 + 3.f * t2;
  const float h11 = t3 - t2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
