/*
 * Compares sampled values of keyframe curves and easing functions with numbers that can be worked
 * out by hand. The curve tests build keys through the factory functions, a key list, AddKey or
 * JSON, then sample with Evaluate inside and outside the key range. The ease tests walk the enum
 * by its integer values and then sample chosen families at chosen points. Each test builds its own
 * curves, so no curve state passes from one to the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace {

using engine::AnimationCurve;
using engine::Ease;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurve, LinearAndEaseInOutCurvesHitTheirKnownValues) {
  // The arguments are start time, start value, end time and end value, so the slope is 4 / 2 = 2
  // and time 0.5 reads 1.
  auto line = AnimationCurve::Linear(0.f, 0.f, 2.f, 4.f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.f), 2.f);
  auto ease = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3t^2 - 2t^3
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.f), 0.f);
  // A single key forms no segment, so its value holds even before its own time.
  EXPECT_FLOAT_EQ(AnimationCurve({{1.f, 7.f}}).Evaluate(-3.f), 7.f);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // Slope 0 out of the first key and slope 3 into the last: the Hermite segment of t^3.
  AnimationCurve cubic({{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 3.f, 0.f}});
  // With these slopes the Hermite form gives 3t^2 - 2t^3 + 3(t^3 - t^2), which reduces to t^3.
  for (float t : {0.1f, 0.5f, 0.8f}) EXPECT_NEAR(cubic.Evaluate(t), t * t * t, 1e-5) << t;
  // An infinite out tangent holds the value until the next key.
  AnimationCurve stepped({{0.f, 1.f, 0.f, INFINITY}, {1.f, 5.f, 0.f, 0.f}});
  EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 1.f);
  // The step ends exactly at the next key, so time 1 already reads the new value.
  EXPECT_FLOAT_EQ(stepped.Evaluate(1.f), 5.f);
}

TEST(AnimationCurve, OutsideTheKeysItClampsLoopsOrPingPongs) {
  auto curve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.f), 0.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(5.f), 1.f);
  curve.postWrapMode = WrapMode::Loop;
  // The key range is 1 long, so 2.25 wraps to 0.25.
  EXPECT_NEAR(curve.Evaluate(2.25f), 0.25f, 1e-5);
  curve.postWrapMode = WrapMode::PingPong;
  // The second pass runs backwards: 0.25 into it reads 1 - 0.25 = 0.75.
  EXPECT_NEAR(curve.Evaluate(1.25f), 0.75f, 1e-5);
  curve.preWrapMode = WrapMode::Loop;
  // Times before the first key follow preWrapMode alone and wrap upwards: -0.25 + 1 = 0.75.
  EXPECT_NEAR(curve.Evaluate(-0.25f), 0.75f, 1e-5);
}

TEST(AnimationCurve, KeysStayInTimeOrderAndLoadFromJson) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1.f, 10.f), 0);
  // AddKey returns the index in time order, so this earlier key lands at 0 and pushes the first
  // one to index 1.
  EXPECT_EQ(curve.AddKey(0.f, 0.f), 0);
  EXPECT_EQ(curve.AddKey(1.f, 20.f), 1) << "a key at an existing time replaces it";
  EXPECT_EQ(curve.Length(), 2);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 20.f);
  // An index past the end leaves the keys as they are.
  curve.RemoveKey(5);
  EXPECT_EQ(curve.Length(), 2);

  auto loaded = AnimationCurve::FromJson(nlohmann::json::parse(
      R"([{"time": 1, "value": 2}, {"time": 0, "value": 0, "outTangent": 2}])"));
  ASSERT_EQ(loaded.Length(), 2);
  // The JSON lists time 1 first, so finding this tangent at index 0 shows that loading sorts the
  // keys.
  EXPECT_FLOAT_EQ(loaded.Keys()[0].outTangent, 2.f);
  std::string error;
  // A time that is not a number fails the whole load: the curve comes back empty and the error
  // text is filled in.
  EXPECT_EQ(AnimationCurve::FromJson(nlohmann::json::parse(R"([{"time": "x"}])"), &error).Length(),
            0);
  EXPECT_FALSE(error.empty());
}

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndNamesRoundTrip) {
  // The loop relies on the enumerators running from 0 without gaps and on InOutBounce being the
  // last. An ease added after it would not be checked.
  for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
    Ease ease = Ease(i);
    EXPECT_FLOAT_EQ(engine::EvaluateEase(ease, 0.f), 0.f) << engine::EaseName(ease);
    EXPECT_FLOAT_EQ(engine::EvaluateEase(ease, 1.f), 1.f) << engine::EaseName(ease);
    EXPECT_FLOAT_EQ(engine::EvaluateEase(ease, 2.f), 1.f) << "progress is clamped";
    EXPECT_EQ(engine::ParseEase(engine::EaseName(ease)), ease);
  }
  EXPECT_FALSE(engine::ParseEase("Wobble"));
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST(Ease, FamiliesHaveTheirKnownMidpoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InSine, 0.5f, 0.29289f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InCirc, 0.5f, 0.13397f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},
  };
  // The tolerance allows for constants rounded to five digits, such as 0.29289 for 1 - cos(pi/4).
  for (const auto& c : cases)
    EXPECT_NEAR(engine::EvaluateEase(c.ease, c.t), c.expected, 1e-4) << engine::EaseName(c.ease);
  EXPECT_GT(engine::EvaluateEase(Ease::OutBack, 0.6f), 1.f) << "back overshoots";
  EXPECT_LT(engine::EvaluateEase(Ease::InElastic, 0.9f), 0.f) << "elastic swings below";
}

}  // namespace
