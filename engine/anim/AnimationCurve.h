// An animation curve: keys (time, value, in and out tangents) joined by cubic Hermite
// segments, evaluated at any time; outside the keys the curve clamps, loops or ping-pongs.
// A plain value type: copy it freely; not synchronised (main thread, like the scene).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;   // slope arriving at the key
  float outTangent = 0.f;  // slope leaving the key; infinite holds the value until the next key
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time on the way in

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // An S-curve with flat ends from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  // [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]; an empty curve and
  // *error when malformed.
  static AnimationCurve FromJson(const nlohmann::json& keys, std::string* error = nullptr);

  float Evaluate(float time) const;  // 0 for a curve without keys

  // Inserts a key in time order and returns its index; a key at an existing time replaces it.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
  void RemoveKey(int index);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return int(keys_.size()); }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

 private:
  float EvaluateInside(float time) const;
  std::vector<Keyframe> keys_;
};

}  // namespace engine
