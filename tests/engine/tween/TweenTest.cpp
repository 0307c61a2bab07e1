/*
 * Tests the tween core without an engine by feeding Tweens::Update with fixed steps. A tween reads
 * its start through a getter, writes through a setter and fires its callbacks inside Update. Two
 * time steps go in, scaled and real, and the tween's settings decide which one it follows. The
 * list of tweens is global, so the fixture clears it before and after each test, and variables
 * bound to a tween must outlive the updates that touch it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

// A plain type with just addition, subtraction and scaling by a float, enough to be tweened
// without being an engine type.
struct Vec {
  float x = 0, y = 0;
  Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
  Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
  Vec operator*(float k) const { return {x * k, y * k}; }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Tweens::Clear(); }
  void TearDown() override { Tweens::Clear(); }
  // Frames of a fixed length, as the deterministic clock gives them.
  static void Run(float seconds, float frame = 0.02f, float timeScale = 1.f) {
    // Adding 0.5 rounds the frame count to the nearest whole number, so a quotient such as 24.9999
    // still gives 25 frames.
    for (int i = 0, n = int(seconds / frame + 0.5f); i < n; ++i)
      Tweens::Update(frame * timeScale, frame);
  }
  // Both lambdas hold a reference to value, so it must stay alive while the tween can still be
  // updated.
  Tween FloatTo(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
  }
};

TEST_F(TweenTest, ReachesItsEndValueExactlyAndCallsBackInOrder) {
  float value = 2.f;
  std::vector<std::string> calls;
  FloatTo(value, 10.f, 1.f)
      .SetEase(Ease::Linear)
      .OnStart([&] { calls.push_back("start"); })
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  Run(0.5f);
  EXPECT_NEAR(value, 6.f, 1e-4);
  // 28 frames make 1.06 s in total, safely past the end; the value must still be exactly 10 and
  // not overshoot.
  Run(0.56f);
  EXPECT_EQ(value, 10.f);
  // A tween that completes is also killed, so OnKill comes last even though nobody called Kill.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheStartIsReadWhenTheDelayEnds) {
  float value = 0.f;
  auto tween = FloatTo(value, 1.f, 1.f).SetDelay(0.5f);
  Run(0.3f);
  value = 5.f;  // moved during the delay: the tween starts from here
  Run(0.2f);
  Run(0.5f);
  // Half-way through OutQuad gives 0.75, so the value is 5 - 4 * 0.75 = 2. A start read at
  // creation would give 0.75 instead.
  EXPECT_NEAR(value, 5.f + (1.f - 5.f) * 0.75f, 1e-3);
  // Elapsed includes the delay: 0.5 + 0.5 = 1.
  EXPECT_NEAR(tween.Elapsed(), 1.f, 1e-4);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    float afterOneAndAHalf;
    float atEnd;
  };
  // At 1.5 loops Restart is half-way up again and Yoyo half-way back, both at 5, while Incremental
  // adds to the last end: 10 + 5 = 15. Yoyo ends at 10 because its third loop runs forward.
  const Case cases[] = {{LoopType::Restart, 5.f, 10.f},
                        {LoopType::Yoyo, 5.f, 10.f},
                        {LoopType::Incremental, 15.f, 30.f}};
  for (const auto& c : cases) {
    // Removes tweens that refer to the previous round's variables, which no longer exist.
    Tweens::Clear();
    float value = 0.f;
    int steps = 0;
    FloatTo(value, 10.f, 1.f).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] {
      ++steps;
    });
    Run(1.5f);
    EXPECT_NEAR(value, c.afterOneAndAHalf, 1e-3) << int(c.type);
    EXPECT_EQ(steps, 1);
    Run(2.f);
    EXPECT_NEAR(value, c.atEnd, 1e-3) << int(c.type);
    // The last loop counts as a step too, so three loops give three calls.
    EXPECT_EQ(steps, 3);
  }
}

TEST_F(TweenTest, EndlessLoopsOnRealTimeRunWhileTimeIsStoppedUntilKilledById) {
  float fill = 1.f;
  int starts = 0, loops = 0;
  bool completed = false;
  FloatTo(fill, 0.f, 3.f)
      .SetEase(Ease::Linear)
      .SetLoops(-1)
      .SetUpdate(true)
      .SetId("reignsInfoFill")
      .OnStart([&] { ++starts; })
      .OnStepComplete([&] { ++loops; })
      .OnComplete([&] { completed = true; });
  float scaled = 0.f;
  FloatTo(scaled, 1.f, 1.f).SetId("scaled");
  // Real time moves on by 7.5 s and game time by none: two loops of 3 s plus 1.5 s leave the fill
  // half-way, at 0.5.
  Run(7.5f, 0.02f, /*timeScale=*/0.f);
  EXPECT_NEAR(fill, 0.5f, 1e-2);
  EXPECT_EQ(starts, 1) << "OnStart fires once, not every loop";
  EXPECT_EQ(loops, 2);
  EXPECT_EQ(scaled, 0.f) << "a scaled tween waits while the time scale is 0";
  EXPECT_TRUE(Tweens::IsTweening("reignsInfoFill"));
  EXPECT_EQ(Tweens::Complete("reignsInfoFill"), 0) << "endless tweens cannot complete";
  EXPECT_EQ(Tweens::Kill("reignsInfoFill"), 1);
  EXPECT_FALSE(Tweens::IsTweening("reignsInfoFill"));
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndKillByTargetLeavesOthers) {
  float a = 0.f, b = 0.f;
  int targetA = 0, targetB = 0;
  bool aCompleted = false;
  // A target is only an address used for matching; the ints themselves play no part.
  FloatTo(a, 4.f, 1.f).SetTarget(&targetA).OnComplete([&] { aCompleted = true; });
  FloatTo(b, 4.f, 1.f).SetTarget(&targetB);
  Run(0.1f);
  // With complete set, the tween first jumps to its end value and fires OnComplete.
  EXPECT_EQ(Tweens::KillTarget(&targetA, /*complete=*/true), 1);
  EXPECT_EQ(a, 4.f);
  EXPECT_TRUE(aCompleted);
  EXPECT_TRUE(Tweens::IsTweeningTarget(&targetB));
  EXPECT_FALSE(Tweens::IsTweeningTarget(&targetA));
}

TEST_F(TweenTest, HandlesGoInertAfterDeathAndLinkedTweensDieQuietly) {
  float value = 0.f;
  auto tween = FloatTo(value, 1.f, 0.1f);
  Run(0.2f);
  EXPECT_FALSE(tween.IsActive());
  // The handle stays usable for chaining after the tween's death, but the calls reach nothing, so
  // the failing callback is never run.
  tween.SetEase(Ease::InBack).OnComplete([] { FAIL(); }).Kill();  // all no-ops

  bool alive = true;
  bool called = false;
  float linked = 0.f;
  // The link is a question asked during updates: once it answers false, the tween ends without
  // another write and without OnKill.
  FloatTo(linked, 1.f, 1.f).SetLink([&] { return alive; }).OnKill([&] { called = true; });
  Run(0.5f);
  alive = false;
  float seen = linked;
  Run(1.f);
  EXPECT_EQ(linked, seen) << "no step after the object is gone";
  EXPECT_FALSE(called);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, VectorsAndColoursTweenPerComponent) {
  Vec position{0, 0};
  Tweens::To([&] { return position; }, [&](const Vec& v) { position = v; }, Vec{10, -20}, 1.f)
      .SetEase(Ease::Linear);
  engine::Color color{1, 1, 1, 1};
  // Start and end differ in alpha only, so red must stay at exactly 1.
  Tweens::To([&] { return color; }, [&](const engine::Color& c) { color = c; },
             color.WithAlpha(0.f), 1.f)
      .SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(position.x, 5.f, 1e-3);
  EXPECT_NEAR(position.y, -10.f, 1e-3);
  EXPECT_NEAR(color.a, 0.5f, 1e-3);
  EXPECT_EQ(color.r, 1.f);
}

TEST_F(TweenTest, SequencesRunStepsInOrderWithJoinsIntervalsAndCallbacks) {
  float a = 0.f, b = 0.f, c = 0.f;
  std::vector<std::string> calls;
  auto seq = Tweens::MakeSequence();
  // Timeline: a runs from 0 to 1 s with b beside it until 0.5, the pause lasts until 1.5, the
  // callback fires there, and c runs from 1.5 to 2.5.
  seq.Append(FloatTo(a, 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("a"); }))
      .Join(FloatTo(b, 1.f, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { calls.push_back("callback"); })
      .Append(FloatTo(c, 1.f, 1.f).SetEase(Ease::Linear))
      .OnComplete([&] { calls.push_back("sequence"); });
  // A join shorter than its partner adds no length and a callback takes none: 1 + 0.5 + 1 = 2.5.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
  Run(0.5f);
  EXPECT_NEAR(a, 0.5f, 1e-3);
  EXPECT_EQ(b, 1.f);
  Run(1.5f);
  EXPECT_EQ(a, 1.f);
  EXPECT_NEAR(c, 0.5f, 1e-3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "callback"}));
  Run(1.f);
  EXPECT_EQ(c, 1.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "callback", "sequence"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ALoopingSequenceReplaysItsStepsEachLoop) {
  float a = 0.f;
  int callbacks = 0;
  Tweens::MakeSequence()
      .Append(FloatTo(a, 1.f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++callbacks; })
      .SetLoops(3);
  Run(0.75f, 0.05f);
  // At 0.75 s only the loop ending at 0.5 has reached its callback; the others are due at 1.0 and
  // 1.5.
  EXPECT_EQ(callbacks, 1);
  Run(0.5f, 0.05f);
  // 1.25 s is half-way through the loop from 1.0 to 1.5. Were the start read anew for each loop, a
  // would begin at 1 and stay there.
  EXPECT_NEAR(a, 0.5f, 1e-3) << "the second loop starts over from the captured start";
  Run(2.f);
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(a, 1.f);
}

TEST_F(TweenTest, DelayedCallsRunOnRealTimeByDefault) {
  int called = 0;
  Tweens::DelayedCall(1.f, [&] { ++called; });
  Tweens::DelayedCall(
      1.f, [&] { called += 10; }, /*ignoreTimeScale=*/false);
  // Only real time passes here, so the call bound to game time has to wait for the second run.
  // Adding 1 and 10 shows which of the two fired.
  Run(1.02f, 0.02f, 0.f);
  EXPECT_EQ(called, 1);
  Run(1.02f);
  // 11 and not 12: the first call does not repeat.
  EXPECT_EQ(called, 11);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheTweenStillEnds) {
  engine::LogCapture capture;
  float value = 0.f;
  FloatTo(value, 1.f, 0.1f).OnComplete([] { throw std::runtime_error("bad callback"); });
  Run(0.2f);
  // The end value is written although the callback throws, and the exception does not escape from
  // Update.
  EXPECT_EQ(value, 1.f);
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Exception, "bad callback"));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensMadeInsideACallbackStartNextUpdateAndPauseHolds) {
  float first = 0.f, second = 0.f;
  // The tween ends in the fifth frame, at 0.10 s. The one made in its callback is not moved by
  // that same update, so second is still 0.
  FloatTo(first, 1.f, 0.09f).OnComplete([&] { FloatTo(second, 1.f, 1.f).SetEase(Ease::Linear); });
  Run(0.1f);
  EXPECT_EQ(second, 0.f);
  auto paused = FloatTo(first, 5.f, 1.f);
  paused.Pause();
  Run(0.5f);
  EXPECT_EQ(first, 1.f);
  // The pause holds one tween only; the other moves on by half a second.
  EXPECT_NEAR(second, 0.5f, 1e-3);
  paused.Play();
  Run(1.f);
  EXPECT_EQ(first, 5.f);
}

TEST_F(TweenTest, VirtualTweensReportEveryValue) {
  std::vector<float> seen;
  Tweens::Virtual(0.f, 1.f, 0.1f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Run(0.1f, 0.05f);
  // Two updates of 0.05 s give two reports, 0.5 and 1; the start value 0 is not reported.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0], 0.5f, 1e-4);
  EXPECT_EQ(seen[1], 1.f);
}

}  // namespace
