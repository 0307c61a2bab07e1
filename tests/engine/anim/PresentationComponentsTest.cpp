// The animation, particle and video components on a deterministic engine (1/60 s frames), and
// the skeleton's placeholder figure drawn into the software renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SceneRenderer.h"
#include "engine/time/Time.h"
#include "engine/video/VideoPlayer.h"
#include "support/TestEngine.h"

namespace {

using engine::Color;
using engine::GameObject;

// Parses the text on each call. The popup duration and the colours of hell and idle are relied on
// by the frame counts and pixel checks below, so a change here has to be carried over to them.
std::shared_ptr<const engine::SkeletonData> Soul() {
  return engine::SkeletonData::FromJsonText(R"({
    "name": "Soul",
    "skins": ["default", "gold"],
    "animations": [
      {"name": "hell", "duration": 1.0, "color": "#E04030"},
      {"name": "idle", "duration": 0.5, "color": "#40A0E0"},
      {"name": "popup", "duration": 0.375}]})");
}

class PresentationComponents : public ::testing::Test {
 protected:
  // The engine is started before each test body, so objects created there join a running engine.
  void SetUp() override { engine_->Start(); }
  // gtest constructs the fixture anew for each test, so each one gets its own engine.
  sjtest::TestEngine engine_;
};

TEST_F(PresentationComponents, ASkeletonAdvancesWithTheFrameAndChainsOnCompletion) {
  auto* object = GameObject::Create("Soul");
  auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
  skeleton->SetSkeletonData(Soul());
  EXPECT_EQ(skeleton->SkeletonName(), "Soul");
  std::vector<std::string> events;
  auto pop = skeleton->State().SetAnimation(0, "popup", false);
  // The handlers are attached after SetAnimation has returned and the start is still recorded, so
  // it is not raised inside that call. They capture locals by reference, which must outlive the
  // frames run below.
  pop->OnStart([&](engine::TrackEntry&) { events.push_back("start popup"); });
  pop->OnComplete([&](engine::TrackEntry&) {
    events.push_back("complete popup");
    // The next animation is set from inside the callback of the entry it replaces, so the state
    // has to accept a change of track in the middle of its own update.
    skeleton->State().SetAnimation(0, "idle", true);
  });
  engine_->RunFrames(22);  // 0.367 s
  EXPECT_EQ(events, std::vector<std::string>{"start popup"});
  engine_->RunFrames(1);  // 0.383 s: past the 0.375 s animation
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(events, (std::vector<std::string>{"start popup", "complete popup"}));
  EXPECT_EQ(skeleton->CurrentAnimationName(), "idle");

  skeleton->timeScale = 0.f;
  engine_->RunFrames(120);
  // Reading exactly 0 also shows that the 0.008 s by which popup overran (23/60 - 0.375) is not
  // handed on to idle.
  EXPECT_EQ(skeleton->State().GetCurrent(0)->TrackTime(), 0.f)
      << "a stopped time scale holds the figure";
}

TEST_F(PresentationComponents, ReloadingTheDataRebuildsAndSkinsMustExist) {
  auto* skeleton = GameObject::Create("Soul")->AddComponent<engine::SkeletonAnimation>();
  skeleton->SetSkeletonData(Soul());
  bool ended = false;
  skeleton->State().SetAnimation(0, "hell", true)->OnEnd([&](engine::TrackEntry&) {
    ended = true;
  });
  EXPECT_TRUE(skeleton->SetSkin("gold"));
  // An unknown skin is refused and the one chosen before stays in use.
  EXPECT_FALSE(skeleton->SetSkin("silver"));
  EXPECT_EQ(skeleton->Skin(), "gold");
  // Setting data again, even with the same content, ends the running entry and leaves no current
  // animation, so a caller has to set one again afterwards.
  skeleton->SetSkeletonData(Soul());
  EXPECT_TRUE(ended);
  EXPECT_EQ(skeleton->CurrentAnimationName(), "");
}

TEST_F(PresentationComponents, TheFigureShowsThePlayingAnimationsColourUnderTheTint) {
  auto* skeleton = GameObject::Create("Soul")->AddComponent<engine::SkeletonAnimation>();
  skeleton->SetSkeletonData(Soul());
  // With the label off, its text cannot cover the sampled point.
  skeleton->showLabel = false;
  // Pixels are read by screen position and not by target pixel: (540, 960) is the centre of this
  // 270 by 480 target at four screen units to a pixel.
  engine::render::OffscreenTarget target(270, 480);
  ASSERT_TRUE(target.Valid());
  // Draws one new frame for each call, so a change of animation or tint shows in the next sample.
  // The queue is sorted before it is drawn, and the pixel is read only after End has closed the
  // frame that Begin opened on white.
  auto bodyColour = [&] {
    engine::render::RenderQueue queue;
    queue.Add(*skeleton, engine::render::Affine2::Translate(540, 960), 0);
    queue.Sort();
    queue.Draw(target.Begin(Color::White()), engine::render::Affine2::Identity());
    target.End();
    return target.PixelAtScreen(540, 960);  // the middle of the body
  };
  // A difference of 0.03 is about 7 steps of an 8-bit channel, enough to absorb rounding. Alpha is
  // not compared.
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f &&
           std::abs(a.b - b.b) < 0.03f;
  };
  skeleton->State().SetAnimation(0, "hell", true);
  EXPECT_TRUE(near(bodyColour(), Color::Hex(0xE04030))) << "hell";
  // No engine frame runs between the change and the sample, so the new colour has to show at once.
  skeleton->State().SetAnimation(0, "idle", true);
  EXPECT_TRUE(near(bodyColour(), Color::Hex(0x40A0E0))) << "idle";
  skeleton->SetColor(Color(1, 1, 1, 0.5f));
  // Half white and half the idle colour: red, for example, is (1 + 0.251) / 2 = 0.625.
  const Color blended = Color::Lerp(Color::White(), Color::Hex(0x40A0E0), 0.5f);
  EXPECT_TRUE(near(bodyColour(), blended)) << "half alpha blends with the background";
  skeleton->SetColor(Color(1, 1, 1, 0));
  EXPECT_TRUE(near(bodyColour(), Color::White())) << "a clear tint hides the figure";
}

TEST_F(PresentationComponents, ParticleSystemsReachTheirChildrenAndTakeASimulationSpeed) {
  auto* parent = GameObject::Create("Hell");
  auto* child = GameObject::Create("Sparks", parent);
  auto* system = parent->AddComponent<engine::ParticleSystem>();
  auto* sparks = child->AddComponent<engine::ParticleSystem>();
  system->Main().startColor = Color::Red();
  // Children holds the system on the child object and leaves out the parent's own.
  ASSERT_EQ(system->Children().size(), 1u);
  // Play without an argument reaches the children too, which is why sparks runs without a call of
  // its own.
  system->Play();
  EXPECT_TRUE(sparks->IsPlaying());
  engine_->RunFrames(30);
  EXPECT_GT(system->ParticleCount(), 0);
  EXPECT_GT(sparks->ParticleCount(), 0);
  system->Stop(/*withChildren=*/false);
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(sparks->IsEmitting());
  // Clearing removes live particles at once, so sparks stops playing without waiting for them to
  // die.
  system->Stop(true, /*clear=*/true);
  EXPECT_EQ(sparks->ParticleCount(), 0);
  EXPECT_FALSE(sparks->IsPlaying());

  sparks->Main().simulationSpeed = 2.f;
  sparks->Play(false);
  engine_->RunFrames(30);
  // 30 frames are 0.5 s, doubled by the speed to 1 s. The half second run before the clearing stop
  // is not in the total, so the emitter's time began again at 0.
  EXPECT_NEAR(sparks->Emitter().Time(), 1.f, 1e-3);
}

TEST_F(PresentationComponents, TheTitleCardRaisesLoopPointReachedOnTheRealClock) {
  auto* object = GameObject::Create("Splash");
  auto* video = object->AddComponent<engine::VideoPlayer>();
  video->length = 0.5;
  video->isLooping = true;
  int ends = 0;
  auto connection = video->LoopPointReached.Subscribe([&](engine::VideoPlayer&) { ++ends; });
  EXPECT_TRUE(video->IsPlaying()) << "plays on awake";
  // With game time stopped, the card can advance only on the unscaled clock. The scale is global
  // and is put back right after these frames.
  engine::Time::SetTimeScale(0.f);
  engine_->RunFrames(61);
  engine::Time::SetTimeScale(1.f);
  // 61 frames are 1.017 s, past the ends at 0.5 and 1.0 s. The one extra frame keeps rounding from
  // deciding whether the second end has been reached.
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(video->IsPlaying()) << "a looping card goes on";
  video->isLooping = false;
  // 92 frames in all are 1.533 s, just past the third end at 1.5 s, where the card now stops.
  engine_->RunFrames(31);
  EXPECT_EQ(ends, 3);
  EXPECT_FALSE(video->IsPlaying());
  video->Play();
  // Hiding deactivates the whole game object and also ends the playback that was just started.
  video->Hide();
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_FALSE(video->IsPlaying());
}

TEST_F(PresentationComponents, TheSceneRendererDrawsTheSplashCardOverTheFigureUntilHidden) {
  auto* skeleton = GameObject::Create("Soul")->AddComponent<engine::SkeletonAnimation>();
  skeleton->SetSkeletonData(Soul());
  skeleton->State().SetAnimation(0, "hell", true);
  auto* splash = GameObject::Create("Splash");
  auto* video = splash->AddComponent<engine::VideoPlayer>();
  // The higher order puts the card over the figure, which keeps its default order.
  video->sortingOrder = 10;
  engine::render::OffscreenTarget target(270, 480);
  // Draws the live scene through the scene renderer instead of a queue filled by hand, so sorting
  // order and active state both count.
  auto shot = [&](float x, float y) {
    engine::render::SceneRenderer::Draw(target.Begin(Color::White()));
    target.End();
    return target.PixelAtScreen(x, y);
  };
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f &&
           std::abs(a.b - b.b) < 0.03f;
  };
  EXPECT_TRUE(near(shot(540, 960), video->background)) << "the card covers the screen";
  video->Hide();
  EXPECT_TRUE(near(shot(540, 960), Color::Hex(0xE04030))) << "the figure's body at the centre";
  // This point near the corner lies outside the figure, so the white background shows once the
  // card is gone.
  EXPECT_TRUE(near(shot(20, 20), Color::White()));
}

}  // namespace
