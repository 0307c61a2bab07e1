// Audio sources on a deterministic engine with no device: playback follows the engine clock.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "support/TestEngine.h"

namespace {

// One channel at 48000 Hz, so the sample count sets the length directly: 0.5 seconds gives 24000
// samples.
std::shared_ptr<engine::AudioClip> Clip(float seconds) {
  return engine::AudioClip::Create("beep", 1, 48000,
                                   std::vector<float>(size_t(seconds * 48000), 0.1f));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AudioSubsystem::Install(*engine_);
    engine_->Start();
  }
  sjtest::TestEngine engine_;
};

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthAndPitchTwoEndsItInHalfTheTime) {
  auto* object = engine::GameObject::Create("Sounds");
  auto* normal = object->AddComponent<engine::AudioSource>();
  auto* fast = object->AddComponent<engine::AudioSource>();
  normal->SetClip(Clip(1.f));
  fast->SetClip(Clip(1.f));
  fast->SetPitch(2.f);
  normal->Play();
  fast->Play();
  // At pitch 2 the one-second clip lasts half a second. It must still play after 29 frames and be
  // over after 31, which puts its end near frame 30, at about 1/60 second a frame. The clip at
  // pitch 1 passes its own end between frames 31 and 61.
  engine_->RunFrames(29);
  EXPECT_TRUE(fast->IsPlaying());
  engine_->RunFrames(2);
  EXPECT_FALSE(fast->IsPlaying());
  EXPECT_TRUE(normal->IsPlaying());
  engine_->RunFrames(30);
  EXPECT_FALSE(normal->IsPlaying());
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeWhileTheGameIsFrozen) {
  auto* source = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
  source->SetClip(Clip(0.5f));
  source->Play();
  // Scaled time now stands still, yet 31 frames are still enough to use up the half-second clip.
  engine::Time::SetTimeScale(0.f);
  engine_->RunFrames(31);
  engine::Time::SetTimeScale(1.f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
  auto* object = engine::GameObject::Create("Once");
  // Made inactive first, so that adding the source does not enable it before it has a clip.
  object->SetActive(false);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetClip(Clip(2.f));
  EXPECT_FALSE(source->IsPlaying());
  object->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  // With the flag off, enabling the source again must not resume what the disabling stopped.
  source->playOnAwake = false;
  source->SetEnabled(true);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AnInstantiatedSourceKeepsItsClipAndSettings) {
  auto* object = engine::GameObject::Create("Template");
  auto* source = object->AddComponent<engine::AudioSource>();
  // Keeps both sources silent; the copy's IsPlaying check below relies on this flag being copied
  // too.
  source->playOnAwake = false;
  source->SetClip(Clip(1.f));
  source->SetVolume(0.25f);
  source->SetLoop(true);
  auto* copy = engine::GameObject::Instantiate(object)->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Clip(), source->Clip());
  EXPECT_EQ(copy->Volume(), 0.25f);
  EXPECT_TRUE(copy->Loop());
  EXPECT_FALSE(copy->IsPlaying());
}

}  // namespace
