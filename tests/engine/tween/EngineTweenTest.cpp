// Tweens on transforms and on UI and skeleton components, driven by the engine's frame loop on
// its deterministic clock.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSubsystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace {

using engine::Color;
using engine::Tweens;
using engine::Vec2;

// Runs a full engine with the tween subsystem, so RunFrames moves the tweens at 60 frames per
// second of virtual time. The tween list is shared by the process, and TearDown empties it while
// the engine member still exists.
class EngineTweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before Start, so the subsystem is in place when the engine begins.
    engine::TweenSubsystem::Install(*engine_);
    engine_->Start();
  }
  void TearDown() override { Tweens::Clear(); }
  sjtest::TestEngine engine_;
};

TEST_F(EngineTweenTest, MoveScaleAndRotateEndOnTheirValuesWithCompletionInTheFrameLoop) {
  auto* parent = engine::GameObject::Create("Parent");
  parent->GetTransform().SetLocalPosition({100, 0});
  auto* soul = engine::GameObject::Create("Soul", parent);
  auto& t = soul->GetTransform();
  int completed = 0;
  Tweens::MoveLocal(t, {50, -20}, 0.5f).OnComplete([&] { ++completed; });
  Tweens::Scale(t, 2.f, 0.5f).OnComplete([&] { ++completed; });
  // Linear makes the half-way check simple: 15 of 30 frames give 45 of 90 degrees.
  Tweens::RotateLocal(t, 90.f, 0.5f).SetEase(engine::Ease::Linear);
  engine_->RunFrames(15);
  EXPECT_NEAR(t.LocalRotation(), 45.f, 1e-3);
  engine_->RunFrames(15);
  // Exact comparison: the last step has to write the end value itself, not a sum of small steps.
  EXPECT_EQ(t.LocalPosition(), Vec2(50, -20));
  EXPECT_EQ(t.LocalScale(), Vec2(2, 2));
  EXPECT_EQ(t.LocalRotation(), 90.f);
  EXPECT_EQ(completed, 2);

  Tweens::Move(t, {0, 0}, 0.25f);
  // 0.25 s are 15 frames; one more absorbs rounding. With the parent at x = 100, world 0 is local
  // -100.
  engine_->RunFrames(16);
  EXPECT_NEAR(t.Position().x, 0.f, 1e-3);
  EXPECT_NEAR(t.LocalPosition().x, -100.f, 1e-3) << "Move works in world space";
}

TEST_F(EngineTweenTest, ATweenDiesQuietlyWithItsObjectAndKillsByTransform) {
  auto* soul = engine::GameObject::Create("Soul");
  bool killed = false;
  Tweens::MoveLocal(soul->GetTransform(), {500, 0}, 1.f).OnKill([&] { killed = true; });
  engine_->RunFrames(10);
  engine::GameObject::Destroy(soul);
  // The tween is one sixth done when its object goes. It is dropped from the list without OnKill,
  // so ActiveCount reaches 0 while killed stays false.
  engine_->RunFrames(10);  // the tween must not touch the destroyed object
  EXPECT_FALSE(killed);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  auto* other = engine::GameObject::Create("Other");
  Tweens::Scale(other->GetTransform(), 3.f, 1.f).SetUpdate(true);
  EXPECT_TRUE(Tweens::IsTweeningTarget(&other->GetTransform()));
  // The transform's address serves as the target, and the result is the number of tweens killed.
  EXPECT_EQ(Tweens::KillTarget(&other->GetTransform()), 1);
}

TEST_F(EngineTweenTest, RealTimeTweensMoveWhileTheTimeScaleIsZero) {
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  // SetUpdate(true) puts the tween on real time: 30 of 60 frames move it to 30 of 60 units. The
  // second tween gets no game time and must stay at exactly 0.
  Tweens::MoveLocal(a->GetTransform(), {60, 0}, 1.f).SetUpdate(true).SetEase(engine::Ease::Linear);
  Tweens::MoveLocal(b->GetTransform(), {60, 0}, 1.f).SetEase(engine::Ease::Linear);
  engine::Time::SetTimeScale(0.f);
  engine_->RunFrames(30);
  engine::Time::SetTimeScale(1.f);
  EXPECT_NEAR(a->GetTransform().LocalPosition().x, 30.f, 1e-2);
  EXPECT_EQ(b->GetTransform().LocalPosition().x, 0.f);
}

TEST_F(EngineTweenTest, EachPropertyEndsOnItsValue) {
  auto* object = engine::GameObject::Create("Fill");
  auto* rect = object->AddComponent<engine::ui::RectTransform>();
  auto* image = object->AddComponent<engine::ui::Image>();
  auto* group = object->AddComponent<engine::ui::CanvasGroup>();
  auto* skeleton = engine::GameObject::Create("Soul")->AddComponent<engine::SkeletonAnimation>();
  image->color = Color::White();
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so a fill going from 1 to 0 stands at 0.25.
  Tweens::FillAmount(*image, 0.f, 0.5f).SetId("fillTweenJustice").SetEase(engine::Ease::OutQuad);
  // Fade changes alpha only and runs beside the fill tween on the same image; neither replaces the
  // other.
  Tweens::Fade(*image, 0.25f, 0.5f);
  Tweens::Fade(*group, 0.f, 0.5f);
  Tweens::AnchorPos(*rect, {10, 20}, 0.5f);
  Tweens::ColorTo(*skeleton, Color(1, 0, 0, 1), 0.5f);
  engine_->RunFrames(15);
  EXPECT_NEAR(image->FillAmount(), 0.25f, 1e-3) << "OutQuad is three quarters there at half time";
  engine_->RunFrames(15);
  EXPECT_EQ(image->FillAmount(), 0.f);
  EXPECT_EQ(image->color, Color(1, 1, 1, 0.25f));
  EXPECT_EQ(group->alpha, 0.f);
  EXPECT_EQ(rect->AnchoredPosition(), engine::Vec2(10, 20));
  EXPECT_EQ(skeleton->GetColor(), Color(1, 0, 0, 1));

  Tweens::ColorTo(*image, Color::Black(), 1.f);
  // The earlier tweens on this image have ended, so only the new colour tween is counted.
  EXPECT_EQ(Tweens::KillTarget(image), 1);
}

TEST_F(EngineTweenTest, EndlessRealTimeFillTweensRunWhileTimeIsFrozen) {
  // The card-meter info panel: two fills restarting without end, on real time, one id.
  auto* decrease = engine::GameObject::Create("Decrease")->AddComponent<engine::ui::Image>();
  auto* increase = engine::GameObject::Create("Increase")->AddComponent<engine::ui::Image>();
  decrease->SetFillAmount(1.f);
  increase->SetFillAmount(0.f);
  int starts = 0;
  Tweens::FillAmount(*decrease, 0.f, 3.f)
      .SetLoops(-1)
      .SetUpdate(true)
      .SetId("reignsInfoFill")
      .OnStart([&] { ++starts; });
  Tweens::FillAmount(*increase, 1.f, 3.f)
      .SetLoops(-1)
      .SetUpdate(true)
      .SetId("reignsInfoFill")
      .OnStart([&] { ++starts; });
  engine::Time::SetTimeScale(0.f);
  engine_->RunSeconds(4.0);
  // Four seconds reach into the second loop of 3 s, yet OnStart has fired once per tween and not
  // once per loop.
  EXPECT_EQ(starts, 2);
  // One third into the second loop OutQuad gives 1 - 4/9, so the fill is near 0.44 and clearly
  // below its start.
  EXPECT_LT(decrease->FillAmount(), 1.f);
  EXPECT_EQ(Tweens::Kill("reignsInfoFill"), 2);
  engine::Time::SetTimeScale(1.f);
  const float held = decrease->FillAmount();
  engine_->RunFrames(10);
  // Time runs again here, so an unchanged fill shows that the tween is gone and not merely frozen.
  EXPECT_EQ(decrease->FillAmount(), held);
}

TEST_F(EngineTweenTest, ADestroyedImageStopsItsTweenQuietly) {
  auto* object = engine::GameObject::Create("Gone");
  auto* image = object->AddComponent<engine::ui::Image>();
  bool completed = false;
  Tweens::FillAmount(*image, 0.f, 1.f).OnComplete([&] { completed = true; });
  engine_->RunFrames(5);
  engine::GameObject::Destroy(object);
  // Two seconds, twice the tween's length, so a surviving tween would have completed by now.
  engine_->RunFrames(120);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
