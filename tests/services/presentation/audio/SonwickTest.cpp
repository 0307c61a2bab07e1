/*
 * Exercises the sound manager on a deterministic engine at 50 frames a second, so that ends, fades
 * and delays can be measured in game time. Playing a sound returns a handle; static helpers then
 * change its loop, fade, delay, pitch or completion callback, and the manager acts on that while
 * frames are stepped. Tests use either the shipped settings or a small group of silent clips of
 * known length. The manager is one shared instance, so the fixture resets it before and after each
 * test. The final test needs no manager and reads damaged settings directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Log.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "services/presentation/audio/PlayAudioOnce.h"
#include "services/presentation/audio/Sonwick.h"

// The game's own sound enums, as the settings asset's groups name them.
enum class SoundFX { Answer = 0, Click = 2, Meter = 21, FlyingChicken = 66 };
enum class CharacterSFX { Boing = 0, SendHeaven = 12 };

namespace {

using QW::Sonwick::AudioUseType;
using QW::Sonwick::EnumPair;
using QW::Sonwick::Sonwick;
using QW::Sonwick::SonwickGroup;
using QW::Sonwick::SonwickSettings;
using QW::Sonwick::SoundEnumValue;
using QW::Sonwick::SoundOperationExtensions;
using QW::Sonwick::SoundOperationPtr;
using QW::Sonwick::SoundType;

// The type's name has to equal the groupName set in UseTestSettings, and the numbers become the
// entries' EnumIDs.
enum class TestSound { Half = 0, Four = 1, Ten = 2, Second = 3 };

// Makes a mono clip of zeros at 1000 samples a second, so 0.5 seconds gives 500 samples. The tests
// depend on length and name, never on content.
std::shared_ptr<engine::AudioClip> Silence(const std::string& name, float seconds) {
  const int rate = 1000;
  return engine::AudioClip::Create(name, 1, rate,
                                   std::vector<float>(static_cast<size_t>(seconds * rate), 0.f));
}

class SonwickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{
        .deterministic = true, .frameSeconds = 1.0 / 50, .runStartupHooks = false});
    engine::AudioSubsystem::Install(*engine_, false);
    engine_->Start();
    // Drops a manager left from before, so that Instance gives one that belongs to the engine just
    // started.
    Sonwick::ResetForTesting();
    manager_ = Sonwick::Instance();
    ASSERT_NE(manager_, nullptr);
  }
  void TearDown() override {
    // The manager is a component on a game object, so it is reset while the engine still exists.
    Sonwick::ResetForTesting();
    engine_.reset();
  }

  // Settings with one group of in-memory clips and a mixer of our own.
  std::shared_ptr<SonwickSettings> UseTestSettings() {
    auto settings = std::make_shared<SonwickSettings>();
    mixer_ = engine::AudioMixer::Create("Test");
    auto sfx = mixer_->AddGroup("SFX");
    auto music = mixer_->AddGroup("Music");
    // These exposed names must match the two strings stored in the settings below, and the mute
    // test reads the mixer levels through them.
    mixer_->ExposeVolume("SfxVolume", sfx);
    mixer_->ExposeVolume("MusicVolume", music);
    settings->sfxMixer = sfx;
    settings->musicMixer = music;
    settings->defaultMixer = mixer_->Master();
    settings->exposedSfxMixerValue = "SfxVolume";
    settings->exposedMusicdMixerValue = "MusicVolume";
    auto group = std::make_shared<SonwickGroup>();
    group->groupName = "TestSound";
    // Each entry carries its clip directly, so no resource has to be found. The clip's name is
    // built from the number: Ten has the value 2 and becomes "clip2".
    auto add = [&](TestSound value, float seconds) {
      EnumPair pair;
      pair.EnumID = static_cast<int>(value);
      pair.usageType = AudioUseType::AudioClip;
      pair.audioClip = Silence("clip" + std::to_string(pair.EnumID), seconds);
      group->enumPairs.push_back(pair);
    };
    add(TestSound::Half, 0.5f);
    add(TestSound::Four, 4.f);
    add(TestSound::Ten, 10.f);
    add(TestSound::Second, 1.f);
    settings->sonwickGroups.push_back(group);
    // The manager and the caller share this object, so groups added to it afterwards take part in
    // the next PlayThis. The lookup test relies on that.
    manager_->SetSettings(settings);
    return settings;
  }

  // Runs frames until the flag is set; the game time then, or none after the limit.
  std::optional<double> RunUntil(const bool& flag, double limitSeconds = 20) {
    // Measures from this call, so the result is elapsed time in steps of 0.02 seconds and not the
    // engine's clock. The flag is a reference because a completion callback sets it during Step. A
    // flag that is already set gives 0.
    const double start = engine::Time::TimeAsDouble();
    while (!flag && engine::Time::TimeAsDouble() - start < limitSeconds) engine_->Step();
    if (!flag) return std::nullopt;
    return engine::Time::TimeAsDouble() - start;
  }

  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<engine::AudioMixer> mixer_;
  // Borrowed from the shared instance, so it must not be used after the reset in TearDown.
  Sonwick* manager_ = nullptr;
};

TEST_F(SonwickTest, EveryGameSoundIsConfiguredAndPlaysFromItsResource) {
  engine::LogCapture log;
  for (auto value : {SoundFX::Answer, SoundFX::Click, SoundFX::Meter, SoundFX::FlyingChicken}) {
    SoundOperationPtr op = manager_->PlayThis(value, nullptr, SoundType::Sfx);
    ASSERT_NE(op, nullptr) << static_cast<int>(value);
    EXPECT_TRUE(op->audioSource->Clip());
  }
  EXPECT_NE(manager_->PlayThis(CharacterSFX::SendHeaven, nullptr, SoundType::Sfx), nullptr);
  // The empty search text matches any message, so this checks that no error at all was logged.
  EXPECT_FALSE(log.Contains(engine::LogChannel::Error, ""));
  // Every value of both enums has an entry in the shipped settings.
  const auto& groups = manager_->Settings()->sonwickGroups;
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->groupName, "SoundFX");
  EXPECT_EQ(groups[0]->enumPairs.size(), 63u);
  EXPECT_EQ(groups[1]->enumPairs.size(), 13u);
}

TEST_F(SonwickTest, LookupRulesAndTheirFailures) {
  auto settings = UseTestSettings();
  engine::LogCapture log;
  // A later entry with the same number is never used.
  EnumPair shadow = settings->sonwickGroups[0]->enumPairs[0];
  shadow.audioClip = Silence("shadow", 0.1f);
  settings->sonwickGroups[0]->enumPairs.push_back(shadow);
  // The shadow entry shares number 0 but has another clip name, so the name shows which of the two
  // entries was chosen.
  EXPECT_EQ(manager_->PlayThis(TestSound::Half)->audioSource->Clip()->Name(), "clip0");

  // Two groups of one name: an error each call, the first group is searched.
  auto twin = std::make_shared<SonwickGroup>(*settings->sonwickGroups[0]);
  // With the twin emptied, Four can only be found in the first group, which proves where the
  // search went.
  twin->enumPairs.clear();
  settings->sonwickGroups.push_back(twin);
  EXPECT_NE(manager_->PlayThis(TestSound::Four), nullptr);
  EXPECT_NE(manager_->PlayThis(TestSound::Four), nullptr);
  EXPECT_EQ(log.Count("multiple group names with the same name"), 2u);

  // Not configured: an error line and no handle; chaining on it is harmless.
  SoundOperationPtr none = manager_->PlayThis(SoundFX::Click);
  EXPECT_EQ(none, nullptr);
  // OnComplete gets a null handle and its result goes straight into SetFadeOutTime, so null has to
  // pass through the whole chain.
  SoundOperationExtensions::SetFadeOutTime(SoundOperationExtensions::OnComplete(none, [] {}), 3);
  SoundOperationExtensions::SetLoop(none, 2);
  // Giving the group name and number by hand reaches the value 99, for which TestSound has no
  // enumerator.
  EXPECT_EQ(manager_->PlayThis(SoundEnumValue{"TestSound", 99}, nullptr, SoundType::Sfx), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "no entry for the value 99"));
  manager_->StopThis(SoundEnumValue{"TestSound", 99});
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning,
                           "We couldn't find a valid sound operation to stop"));

  // No groups at all.
  manager_->SetSettings(std::make_shared<SonwickSettings>());
  EXPECT_EQ(manager_->PlayThis(TestSound::Half), nullptr);
  EXPECT_TRUE(log.Contains("Sonwick setting is null or don't have any sonwick groups"));
}

TEST_F(SonwickTest, ResourceNamedSoundsPlayOnTheEffectPoolWhateverTheType) {
  SoundOperationPtr op = manager_->PlayThis(SoundFX::Click, nullptr, SoundType::BgMusic);
  ASSERT_NE(op, nullptr);
  const auto& effects = manager_->EffectSources();
  // The request said BgMusic, so only finding the source itself in the effect pool shows which
  // pool was used.
  EXPECT_NE(std::find(effects.begin(), effects.end(), op->audioSource.Get()), effects.end());
  EXPECT_EQ(manager_->PlayThis(std::string("SoundFX/NoSuchSound")), nullptr);
}

TEST_F(SonwickTest, StoppingByANameNeverPlayedStopsTheSoundsOfItsClip) {
  auto settings = std::make_shared<SonwickSettings>();
  auto group = std::make_shared<SonwickGroup>();
  group->groupName = "SoundFX";
  EnumPair meter;
  meter.EnumID = static_cast<int>(SoundFX::Meter);
  meter.usageType = AudioUseType::AudioClip;
  // The sound will be played through a clip entry, so the name "SoundFX/Meter" is never used for
  // playing. The later stop by that name can only match through the clip, which is why the entry
  // must hold the one loaded from that resource.
  meter.audioClip = engine::AudioClip::Load("SFX/SoundFX/Meter");
  group->enumPairs.push_back(meter);
  settings->sonwickGroups.push_back(group);
  manager_->SetSettings(settings);
  bool done = false;
  SoundOperationExtensions::OnComplete(manager_->PlayThis(SoundFX::Meter, nullptr, SoundType::Sfx),
                                       [&] { done = true; });
  engine_->RunFrames(3);
  manager_->StopThis(std::string("SoundFX/Meter"));
  // The callback is checked only after further frames, since completion is handled as frames run.
  engine_->RunFrames(2);
  EXPECT_TRUE(done);
}

TEST_F(SonwickTest, ASixthEffectInOneFrameAddsASourceThatStays) {
  UseTestSettings();
  ASSERT_EQ(manager_->EffectSources().size(), 5u);
  ASSERT_EQ(manager_->MusicSources().size(), 5u);
  // No frame runs between the six calls, so none of the five initial sources is free again when
  // the sixth sound needs one.
  for (int i = 0; i < 6; ++i) manager_->PlayThis(TestSound::Half, nullptr, SoundType::Sfx);
  EXPECT_EQ(manager_->EffectSources().size(), 6u);
  // One second is well past the 0.5-second clip, so all six operations have ended, yet the pool
  // keeps its added source.
  engine_->RunSeconds(1.0);
  EXPECT_EQ(manager_->OperationCount(), 0u);
  EXPECT_EQ(manager_->EffectSources().size(), 6u);
  // Freed sources are reused.
  manager_->PlayThis(TestSound::Half, nullptr, SoundType::Sfx);
  EXPECT_EQ(manager_->EffectSources().size(), 6u);
}

TEST_F(SonwickTest, LoopCountsAndFadeOutsEndWhenTheTableSays) {
  UseTestSettings();
  // A fadeOutAt of -1 means that no fade is set. Loop counts 0 and 1 both play the clip once,
  // while 2 plays the half-second clip twice and ends at 1.0. For the ten-second clip a fade
  // starting at 3 ends at 6. The four-second clip has only one second left at that point, and its
  // expected end is 3.4, before the clip would run out.
  struct Case {
    TestSound sound;
    int loop;
    float fadeOutAt;
    double endsAt;
  };
  const Case cases[] = {
      {TestSound::Half, 0, -1, 0.5}, {TestSound::Half, 1, -1, 0.5},  {TestSound::Half, 2, -1, 1.0},
      {TestSound::Ten, 0, 3.f, 6.0}, {TestSound::Four, 0, 3.f, 3.4},
  };
  for (const Case& c : cases) {
    bool done = false;
    int calls = 0;
    SoundOperationPtr op = manager_->PlayThis(c.sound, nullptr, SoundType::Sfx);
    SoundOperationExtensions::OnComplete(op, [&] {
      done = true;
      ++calls;
    });
    // Loop and fade are set after PlayThis but before any frame runs, so they apply from the start
    // of the measured time.
    SoundOperationExtensions::SetLoop(op, c.loop);
    if (c.fadeOutAt > 0) SoundOperationExtensions::SetFadeOutTime(op, c.fadeOutAt);
    auto endedAt = RunUntil(done);
    ASSERT_TRUE(endedAt) << "loop " << c.loop << " fade " << c.fadeOutAt;
    EXPECT_NEAR(*endedAt, c.endsAt, 0.1) << "loop " << c.loop << " fade " << c.fadeOutAt;
    // Five extra frames give a wrongly repeated completion the chance to raise the call count.
    engine_->RunFrames(5);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(SonwickTest, TheEndFollowsTheClipsPositionAtAnyPitch) {
  UseTestSettings();
  bool done = false;
  SoundOperationPtr op = manager_->PlayThis(TestSound::Second, nullptr, SoundType::Sfx);
  // Equal bounds leave 2 as the only possible pitch, so the one-second clip is over after half a
  // second.
  SoundOperationExtensions::SetRandomPitch(op, true, 2.f, 2.f);
  SoundOperationExtensions::OnComplete(op, [&] { done = true; });
  auto endedAt = RunUntil(done);
  ASSERT_TRUE(endedAt);
  EXPECT_NEAR(*endedAt, 0.5, 0.1);
}

TEST_F(SonwickTest, RandomPitchWithAZeroBoundDrawsFromTheDefaultRange) {
  UseTestSettings();
  for (int i = 0; i < 10; ++i) {
    SoundOperationPtr op = manager_->PlayThis(TestSound::Half, nullptr, SoundType::Sfx);
    // One zero bound is enough to discard both. If 1.2 were still used, a draw could exceed 1.05;
    // ten rounds make it unlikely that such a draw goes unnoticed.
    SoundOperationExtensions::SetRandomPitch(op, true, 0.f, 1.2f);
    engine_->RunFrames(2);
    float pitch = op->audioSource->Pitch();
    EXPECT_GE(pitch, 0.95f);
    EXPECT_LE(pitch, 1.05f);
  }
}

TEST_F(SonwickTest, StoppingByValueDuringAFadeSilencesAtOnceAndCompletesAfterTheFade) {
  UseTestSettings();
  bool done = false;
  SoundOperationPtr op = manager_->PlayThis(TestSound::Ten, nullptr, SoundType::Sfx);
  SoundOperationExtensions::OnComplete(SoundOperationExtensions::SetFadeOutTime(op, 3.f),
                                       [&] { done = true; });
  engine_->RunSeconds(1.0);
  engine::AudioSource* source = op->audioSource.Get();
  ASSERT_TRUE(source->IsPlaying());
  manager_->StopThis(TestSound::Ten);
  EXPECT_FALSE(source->IsPlaying());
  engine_->RunSeconds(0.5);
  // The source is already silent, but the operation is still open and its callback has not run.
  EXPECT_FALSE(done);
  // The stop came at 1 second and this wait begins at 1.5, so five more seconds reach past 6, the
  // end that the table above gives for this clip and fade.
  EXPECT_TRUE(RunUntil(done, 5));
}

TEST_F(SonwickTest, StopWithoutNotifyCompletesSilently) {
  UseTestSettings();
  bool done = false;
  SoundOperationPtr op = manager_->PlayThis(TestSound::Ten, nullptr, SoundType::Sfx);
  SoundOperationExtensions::OnComplete(op, [&] { done = true; });
  engine_->RunFrames(3);
  manager_->StopWithoutNotify(op);
  engine_->RunFrames(3);
  EXPECT_FALSE(done);
  // The missing callback alone could mean that the operation is still running; a count of zero
  // shows that it is gone.
  EXPECT_EQ(manager_->OperationCount(), 0u);
}

TEST_F(SonwickTest, AStaleHandleNeverActsOnASoundThatReusedItsIdOrSource) {
  UseTestSettings();
  SoundOperationPtr first = manager_->PlayThis(TestSound::Half, nullptr, SoundType::Sfx);
  engine_->RunSeconds(1.0);
  ASSERT_TRUE(first->IsReleased());
  SoundOperationPtr second = manager_->PlayThis(TestSound::Ten, nullptr, SoundType::Sfx);
  // The reuse is a precondition. Unless the second sound has the same id and source, calls through
  // the first handle could not touch it and the test would prove nothing.
  ASSERT_EQ(second->operationID, first->operationID);
  ASSERT_EQ(second->audioSource.Get(), first->audioSource.Get());
  engine_->RunFrames(3);
  engine::LogCapture log;
  SoundOperationExtensions::SetFadeOutTime(first, 0.1f);
  SoundOperationExtensions::Stop(first, true);
  EXPECT_TRUE(log.Contains("This sound operation handle is invalid"));
  // Ten frames are 0.2 seconds, past the 0.1 given to the stale handle, so a fade or stop applied
  // to the wrong sound would show.
  engine_->RunFrames(10);
  EXPECT_TRUE(second->audioSource->IsPlaying());
  EXPECT_FALSE(second->isCompleted);
}

TEST_F(SonwickTest, MutingSavesTheMixerLevelAndUnmutingRestoresIt) {
  UseTestSettings();
  float level = 0;
  // A level other than 0 is used so that a restored level can be told apart from the 0 dB given to
  // a channel that was never muted.
  mixer_->SetFloat("SfxVolume", -10.f);
  manager_->ToggleMuteSfx(true);
  mixer_->GetFloat("SfxVolume", level);
  EXPECT_FLOAT_EQ(level, -80.f);
  manager_->ToggleMuteSfx(true);  // a second mute must not save -80
  manager_->ToggleMuteSfx(false);
  mixer_->GetFloat("SfxVolume", level);
  EXPECT_FLOAT_EQ(level, -10.f);

  manager_->ToggleMuteMusic(false);  // never muted: back to 0 dB
  mixer_->GetFloat("MusicVolume", level);
  EXPECT_FLOAT_EQ(level, 0.f);

  manager_->ToggleMuteAllAudio(true);
  EXPECT_TRUE(manager_->AllMuted());
  // The overall mute has to show on the effect sources themselves, not only in the mixer levels.
  for (auto* source : manager_->EffectSources()) EXPECT_TRUE(source->Mute());
  manager_->ToggleMuteAllAudio(false);
  EXPECT_FALSE(manager_->IsSfxMuted || manager_->IsMusicMuted);
}

TEST_F(SonwickTest, UnpausingDoesNotStartADelayedSoundBeforeItsDelay) {
  UseTestSettings();
  SoundOperationPtr op = manager_->PlayThis(TestSound::Ten, nullptr, SoundType::Sfx);
  SoundOperationExtensions::SetDelay(op, 1.f);
  engine_->RunSeconds(0.3);
  manager_->PauseAll();
  engine_->RunSeconds(0.5);
  manager_->UnPauseAll();
  // By now the delay has counted 0.3 seconds before the pause and 0.04 after it, so the source
  // must still be waiting. The 0.8 seconds that follow bring it to 1.14, past the delay of 1.
  engine_->RunFrames(2);
  EXPECT_FALSE(op->audioSource->IsPlaying());
  engine_->RunSeconds(0.8);  // the delay counts only unpaused time
  EXPECT_TRUE(op->audioSource->IsPlaying());

  manager_->PauseAll();
  EXPECT_TRUE(manager_->IsPaused);
  EXPECT_TRUE(op->audioSource->IsPaused());
  // A paused sound must keep its place, so the position is compared after half a second and must
  // grow again once unpaused.
  const float position = op->audioSource->Time();
  engine_->RunSeconds(0.5);
  EXPECT_FLOAT_EQ(op->audioSource->Time(), position);
  manager_->UnPauseAll();
  engine_->RunSeconds(0.2);
  EXPECT_GT(op->audioSource->Time(), position);
}

TEST_F(SonwickTest, ALaterManagerDestroysItselfAndTheFirstStays) {
  engine::GameObject* other = engine::GameObject::Create("Another");
  other->AddComponent<Sonwick>();
  // The later component gets a frame to find the existing manager and remove its own object before
  // the lookup.
  engine_->RunFrames(1);
  EXPECT_EQ(engine::GameObject::Find("Another"), nullptr);
  EXPECT_EQ(Sonwick::Instance(), manager_);
  EXPECT_EQ(manager_->GetGameObject()->Name(), "Sonwick");
}

TEST_F(SonwickTest, PlayAudioOnceRefusesAddressablesAndPlaysANamedSound) {
  engine::LogCapture log;
  engine::GameObject* object = engine::GameObject::Create("Button");
  auto* once = object->AddComponent<QW::Sonwick::PlayAudioOnce>();
  // With automatic playing off, the two explicit PlayOnce calls are the only requests in this
  // test.
  once->PlayOnAwake = false;
  once->useType = AudioUseType::Addressables;
  once->PlayOnce();
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                           "didn't configure sonwick to work with addressables"));
  once->useType = AudioUseType::ResourceName;
  once->resourceName = "SoundFX/Click";
  once->PlayOnce();
  // Exactly one operation shows that the refused request left nothing behind.
  EXPECT_EQ(manager_->OperationCount(), 1u);
}

TEST(SonwickSettings, ADamagedAssetIsReadAsFarAsItGoesWithWarnings) {
  engine::LogCapture log;
  // Each bad value is dealt with on its own. The unknown mixer becomes null, -3 and "slow" give
  // way to the defaults 5 and 3, and the group 7 and the pair "junk" are dropped. The pair with
  // the unknown usage type survives as ResourceName. One group with one pair is therefore left.
  auto settings = SonwickSettings::FromJson(nlohmann::json::parse(R"({
    "sfxMixer": "Audio/NoSuchMixer/SFX",
    "InitialSourceCount": -3,
    "DefaultFadeDuration": "slow",
    "sonwickGroups": [7, {"groupName": "SoundFX", "enumPairs": [
      {"EnumString": "Click", "EnumID": 2, "ResourceName": "SoundFX/Click", "usageType": "Magic"},
      "junk"]}]
  })"));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->sfxMixer, nullptr);
  EXPECT_EQ(settings->InitialSourceCount, 5);
  EXPECT_FLOAT_EQ(settings->DefaultFadeDuration, 3.f);
  ASSERT_EQ(settings->sonwickGroups.size(), 1u);
  ASSERT_EQ(settings->sonwickGroups[0]->enumPairs.size(), 1u);
  EXPECT_EQ(settings->sonwickGroups[0]->enumPairs[0].usageType, AudioUseType::ResourceName);
  EXPECT_GE(log.Count("Sonwick settings: "), 5u);
  // An asset that does not exist gives null, whereas a damaged one still gives a settings object.
  EXPECT_EQ(SonwickSettings::Load("Config/NoSuchSettings"), nullptr);
}

}  // namespace
