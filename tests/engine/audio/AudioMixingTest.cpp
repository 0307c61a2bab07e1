/*
 * Renders clips of constant level and reads the peak, so that any gain shows directly as an output
 * level. A voice plays a clip on an audio engine that is driven by hand: Render produces samples
 * and Advance passes time, and both move the play position. Mixer groups form a tree whose volumes
 * are given in decibels. The engine is declared before the voices built on its address, so it is
 * destroyed after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"

namespace {

using engine::AudioClip;
using engine::AudioEngine;
using engine::AudioMixer;
using engine::AudioVoice;

// A constant-level mono clip makes output levels easy to read.
std::shared_ptr<AudioClip> ConstantClip(float seconds, float level = 0.5f, int rate = 48000) {
  // With one channel, samples equal frames: 0.5 s at 22050 Hz gives 11025 of them.
  return AudioClip::Create("tone", 1, rate, std::vector<float>(size_t(seconds * rate), level));
}

// The buffer holds two floats for each frame, left and right. Measuring is not free of effect: it
// moves the playing voices on by the frames rendered, which later position checks have to add in.
float PeakOf(AudioEngine& engine, size_t frames) {
  std::vector<float> out(frames * 2);
  engine.Render(out.data(), frames);
  float peak = 0.f;
  for (float s : out) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(AudioMixing, AMinusSixDbGroupHalvesTheAmplitude) {
  AudioEngine engine;
  auto mixer = AudioMixer::Create("Main");
  auto sfx = mixer->AddGroup("SFX");
  mixer->ExposeVolume("SfxVolume", sfx);
  AudioVoice voice(&engine);
  voice.SetClip(ConstantClip(1.f, 0.8f));
  voice.SetOutput(sfx);
  voice.Play();
  EXPECT_NEAR(PeakOf(engine, 256), 0.8f, 1e-5);
  ASSERT_TRUE(mixer->SetFloat("SfxVolume", -6.f));
  EXPECT_NEAR(PeakOf(engine, 256), 0.4f, 0.4f * 0.01f);  // -6 dB is 0.501 of the amplitude
  mixer->SetFloat("SfxVolume", -80.f);
  // The lowest volume counts as full silence. A plain conversion of -80 dB would still leave a
  // gain of 0.0001.
  EXPECT_EQ(PeakOf(engine, 256), 0.f);
  EXPECT_TRUE(voice.IsPlaying()) << "a silenced group still plays on";
}

TEST(AudioMixing, GroupVolumesMultiplyDownTheTree) {
  AudioEngine engine;
  auto mixer = AudioMixer::Create("Main");
  // A group made without a parent hangs below the master, whose volume therefore applies to it as
  // well.
  auto music = mixer->AddGroup("Music", nullptr, -6.f);
  mixer->Master()->SetVolumeDb(-6.f);
  AudioVoice voice(&engine);
  voice.SetClip(ConstantClip(1.f, 1.f));
  voice.SetOutput(music);
  voice.SetVolume(0.5f);
  voice.Play();
  // The voice volume and both group gains multiply to about 0.126.
  EXPECT_NEAR(PeakOf(engine, 64), 0.5f * 0.501f * 0.501f, 1e-3);
}

TEST(AudioMixing, ExposedParametersReadBackAndClearToTheirDefault) {
  auto mixer = AudioMixer::Create("Main");
  auto sfx = mixer->AddGroup("SFX", nullptr, -10.f);
  mixer->ExposeVolume("SfxVolume", sfx);
  // Starts at a value that no volume here has, so a read that wrote nothing would show.
  float value = 1.f;
  ASSERT_TRUE(mixer->GetFloat("SfxVolume", value));
  EXPECT_EQ(value, -10.f);
  mixer->SetFloat("SfxVolume", -200.f);
  mixer->GetFloat("SfxVolume", value);
  EXPECT_EQ(value, -80.f) << "volumes clamp to the mixer's range";
  // Clearing goes back to the volume the group was created with, not to 0 dB.
  mixer->ClearFloat("SfxVolume");
  mixer->GetFloat("SfxVolume", value);
  EXPECT_EQ(value, -10.f);
  EXPECT_FALSE(mixer->SetFloat("Missing", 0.f));
  EXPECT_FALSE(mixer->GetFloat("Missing", value));
  EXPECT_EQ(sfx->Mixer(), mixer);
}

TEST(AudioMixing, MixerDescriptionsBuildGroupsAndRefuseBadParents) {
  auto mixer = AudioMixer::FromJson(nlohmann::json::parse(R"({
    "name": "Main",
    "groups": [{"name": "SFX", "volumeDb": -3}, {"name": "UI", "parent": "SFX"}],
    "exposed": {"SfxVolume": "SFX"}})"));
  ASSERT_TRUE(mixer);
  ASSERT_TRUE(mixer->FindGroup("UI"));
  EXPECT_EQ(mixer->FindGroup("UI")->Parent(), mixer->FindGroup("SFX"));
  float db = 0.f;
  EXPECT_TRUE(mixer->GetFloat("SfxVolume", db));
  EXPECT_EQ(db, -3.f);

  std::string error;
  // A parent that the description does not define fails the whole mixer, and the error quotes its
  // name.
  EXPECT_FALSE(AudioMixer::FromJson(
      nlohmann::json::parse(R"({"groups": [{"name": "A", "parent": "B"}]})"), &error));
  EXPECT_NE(error.find("\"B\""), std::string::npos);
  // The top level has to be an object, so an array is refused.
  EXPECT_FALSE(AudioMixer::FromJson(nlohmann::json::parse(R"([1])"), &error));
}

TEST(AudioMixing, PitchTwoEndsAClipInHalfTheTime) {
  AudioEngine engine;
  AudioVoice normal(&engine), fast(&engine);
  normal.SetClip(ConstantClip(1.f));
  fast.SetClip(ConstantClip(1.f));
  fast.SetPitch(2.f);
  normal.Play();
  fast.Play();
  engine.Advance(0.49);
  EXPECT_TRUE(fast.IsPlaying());
  EXPECT_NEAR(fast.Time(), 0.98f, 1e-3);
  // The fast voice has now covered 0.51 * 2 = 1.02 s of its 1 s clip, while the normal one stands
  // at 0.51 s.
  engine.Advance(0.02);
  EXPECT_FALSE(fast.IsPlaying());
  EXPECT_EQ(fast.Time(), 0.f) << "a finished clip rewinds";
  EXPECT_TRUE(normal.IsPlaying());
  engine.Advance(0.5);
  EXPECT_FALSE(normal.IsPlaying());
}

TEST(AudioMixing, ClipsAtOtherRatesAreResampledToTheirOwnLength) {
  AudioEngine engine;
  AudioVoice voice(&engine);
  // Played frame for frame at 48000 Hz, these 11025 samples would be over after 0.23 s. Still
  // being at 0.25 s below shows that the clip's own rate is respected.
  voice.SetClip(ConstantClip(0.5f, 0.5f, 22050));
  voice.Play();
  engine.Advance(0.25);
  EXPECT_NEAR(voice.Time(), 0.25f, 1e-3);
  engine.Advance(0.26);
  EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioMixing, LoopingWrapsAndMutedVoicesStillAdvance) {
  AudioEngine engine;
  AudioVoice voice(&engine);
  voice.SetClip(ConstantClip(1.f));
  voice.SetLoop(true);
  voice.SetMute(true);
  voice.Play();
  EXPECT_EQ(PeakOf(engine, 128), 0.f);
  engine.Advance(2.25);
  EXPECT_TRUE(voice.IsPlaying());
  // 2.25 s wraps twice to 0.25 s, and the 128 frames rendered for the peak come on top because
  // muting does not stop the position.
  EXPECT_NEAR(voice.Time(), 0.25f + 128.f / 48000.f, 1e-3);
}

TEST(AudioMixing, PauseHoldsThePositionAndPlayResumesIt) {
  AudioEngine engine;
  AudioVoice voice(&engine);
  voice.SetClip(ConstantClip(1.f));
  voice.Play();
  engine.Advance(0.3);
  voice.Pause();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_TRUE(voice.IsPaused());
  // Five seconds would run far past the end of the clip if the pause did not hold it.
  engine.Advance(5.0);
  EXPECT_NEAR(voice.Time(), 0.3f, 1e-3);
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  engine.Advance(0.2);
  EXPECT_NEAR(voice.Time(), 0.5f, 1e-3);
  voice.Stop();
  EXPECT_EQ(voice.Time(), 0.f);
  voice.Pause();
  EXPECT_FALSE(voice.IsPaused()) << "a stopped voice does not pause";
}

TEST(AudioMixing, PlayDelayedWaitsSilentlyThenPlaysFromTheSetTime) {
  AudioEngine engine;
  AudioVoice voice(&engine);
  voice.SetClip(ConstantClip(1.f, 0.5f));
  // The start position is set before playing, and the delay must not reset it.
  voice.SetTime(0.5f);
  voice.PlayDelayed(0.25f);
  // A voice waiting out its delay already counts as playing.
  EXPECT_TRUE(voice.IsPlaying());
  engine.Advance(0.2);
  EXPECT_EQ(PeakOf(engine, 64), 0.f);
  EXPECT_NEAR(voice.Time(), 0.5f, 1e-6);
  engine.Advance(0.1);
  // Of the 0.3 s and 64 frames passed so far, 0.25 s went to the delay. The rest of the step in
  // which the delay ends is played, giving about 0.551 s.
  EXPECT_NEAR(voice.Time(), 0.5f + 0.3f - 0.25f + 64.f / 48000.f, 1e-3);
  EXPECT_NEAR(PeakOf(engine, 64), 0.5f, 1e-6);
}

TEST(AudioMixing, VoicesWithoutAClipNeverPlayAndSettingAClipStops) {
  AudioEngine engine;
  AudioVoice voice(&engine);
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
  voice.SetClip(ConstantClip(1.f));
  voice.Play();
  // A new clip stops the voice even in the middle of playing, so Play has to be called again.
  voice.SetClip(ConstantClip(2.f));
  EXPECT_FALSE(voice.IsPlaying());
  // The voice is counted although it is stopped: the number follows the voices that exist, not
  // those being heard.
  EXPECT_EQ(engine.VoiceCount(), 1u);
}

TEST(AudioMixing, StereoClipsKeepTheirChannels) {
  AudioEngine engine;
  AudioVoice voice(&engine);
  std::vector<float> samples;
  // Samples are interleaved, left then right, so this makes 4800 frames or 0.1 s.
  for (int i = 0; i < 4800; ++i) samples.insert(samples.end(), {0.25f, -0.5f});
  voice.SetClip(AudioClip::Create("stereo", 2, 48000, samples));
  voice.Play();
  std::vector<float> out(32);
  engine.Render(out.data(), 16);
  // The channels differ in both sign and size, so swapping them or mixing them to mono would show
  // here.
  EXPECT_NEAR(out[0], 0.25f, 1e-6);
  EXPECT_NEAR(out[1], -0.5f, 1e-6);
}

}  // namespace
