// Transform tweens driven by the engine's frame loop on its deterministic clock.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSubsystem.h"
#include "engine/tween/Tweens.h"
#include "support/TestEngine.h"

namespace {

using engine::Tweens;
using engine::Vec2;

// Steps transform tweens through real engine frames of 1/60 s. Tweens are kept in process-wide
// state, so TearDown clears them before the engine member is destroyed and the next test starts
// with none.
class TransformTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the subsystem nothing in these tests would advance the tweens, as they never call
    // Tweens::Update themselves.
    engine::TweenSubsystem::Install(*engine_);
    engine_->Start();
  }
  void TearDown() override { Tweens::Clear(); }
  sjtest::TestEngine engine_;
};

TEST_F(TransformTweenTest, MoveScaleAndRotateEndOnTheirValuesWithCompletionInTheFrameLoop) {
  auto* parent = engine::GameObject::Create("Parent");
  parent->GetTransform().SetLocalPosition({100, 0});
  auto* soul = engine::GameObject::Create("Soul", parent);
  auto& t = soul->GetTransform();
  int completed = 0;
  Tweens::MoveLocal(t, {50, -20}, 0.5f).OnComplete([&] { ++completed; });
  Tweens::Scale(t, 2.f, 0.5f).OnComplete([&] { ++completed; });
  // Three tweens share one transform and run side by side, each on its own property.
  Tweens::RotateLocal(t, 90.f, 0.5f).SetEase(engine::Ease::Linear);
  engine_->RunFrames(15);
  EXPECT_NEAR(t.LocalRotation(), 45.f, 1e-3);
  engine_->RunFrames(15);
  EXPECT_EQ(t.LocalPosition(), Vec2(50, -20));
  EXPECT_EQ(t.LocalScale(), Vec2(2, 2));
  EXPECT_EQ(t.LocalRotation(), 90.f);
  // Both callbacks have run by the end of frame 30, the same frame in which the values arrive.
  EXPECT_EQ(completed, 2);

  // The goal is given in world space while the parent stands at x = 100, so the local x must end
  // at 0 - 100 = -100.
  Tweens::Move(t, {0, 0}, 0.25f);
  engine_->RunFrames(16);
  EXPECT_NEAR(t.Position().x, 0.f, 1e-3);
  EXPECT_NEAR(t.LocalPosition().x, -100.f, 1e-3) << "Move works in world space";
}

TEST_F(TransformTweenTest, ATweenDiesQuietlyWithItsObjectAndKillsByTransform) {
  auto* soul = engine::GameObject::Create("Soul");
  bool killed = false;
  Tweens::MoveLocal(soul->GetTransform(), {500, 0}, 1.f).OnKill([&] { killed = true; });
  engine_->RunFrames(10);
  engine::GameObject::Destroy(soul);
  // Ten of 60 frames have passed, so the tween is still under way when its object is destroyed.
  engine_->RunFrames(10);  // the tween must not touch the destroyed object
  EXPECT_FALSE(killed);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  auto* other = engine::GameObject::Create("Other");
  Tweens::Scale(other->GetTransform(), 3.f, 1.f).SetUpdate(true);
  EXPECT_TRUE(Tweens::IsTweeningTarget(&other->GetTransform()));
  // Killing by target needs the same transform address that the tween was made with.
  EXPECT_EQ(Tweens::KillTarget(&other->GetTransform()), 1);
}

TEST_F(TransformTweenTest, RealTimeTweensMoveWhileTheTimeScaleIsZero) {
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  Tweens::MoveLocal(a->GetTransform(), {60, 0}, 1.f).SetUpdate(true).SetEase(engine::Ease::Linear);
  Tweens::MoveLocal(b->GetTransform(), {60, 0}, 1.f).SetEase(engine::Ease::Linear);
  engine::Time::SetTimeScale(0.f);
  // Half a second of real time moves the first object to 60 * 0.5 = 30, while game time adds
  // nothing to the second.
  engine_->RunFrames(30);
  engine::Time::SetTimeScale(1.f);
  EXPECT_NEAR(a->GetTransform().LocalPosition().x, 30.f, 1e-2);
  EXPECT_EQ(b->GetTransform().LocalPosition().x, 0.f);
}

}  // namespace
