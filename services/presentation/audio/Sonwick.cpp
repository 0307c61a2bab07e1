/*
 * Plays sounds on pooled audio sources, with a routine for each sound that starts, loops, fades
 * and ends it. A request by enum value or name is resolved to a clip, PlayAudioClip registers an
 * operation for it, and PlaybackRoutine then follows the fields of that operation frame by frame.
 * The handle methods mostly just write those fields, so a stop or completion is finished by the
 * routine's next pass, which calls CleanUp. Two registries hold the shared state: operations by
 * id, and running routines by source.
 */
#include "services/presentation/audio/Sonwick.h"

#include <algorithm>
#include <cfloat>
#include <random>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"

namespace QW::Sonwick {
namespace {

// Packs index and generation into one number, so index 2 with generation 5 gives 0x200000005 and a
// reused slot with a new generation gets another key. A null source gives the key of a default id.
uint64_t SourceKey(const engine::AudioSource* source) {
  engine::ObjectId id = source ? source->Id() : engine::ObjectId{};
  return (uint64_t(id.index) << 32) | id.generation;
}

float RandomBetween(float low, float high) {
  static std::mt19937 generator{std::random_device{}()};
  if (high < low) std::swap(low, high);
  // The distribution leaves out its upper bound, so the bound is moved up by one float to let high
  // itself be drawn. This also keeps the range from being empty when both ends are equal.
  return std::uniform_real_distribution<float>(low, std::nextafter(high, FLT_MAX))(generator);
}

bool Playing(const engine::AudioSource* source) {
  return source && source->IsPlaying();
}

}  // namespace

// ---- Creation and pools ----------------------------------------------------------------

void Sonwick::Awake() {
  SceneSingleton<Sonwick>::Awake();
  // The base may just have marked this object for destruction as a second manager, and such a copy
  // must not load settings.
  if (Instance() != this) return;
  if (!sonwickSettings) sonwickSettings = SonwickSettings::Load(kSettingsResource);
}

void Sonwick::OnEnable() {
  if (IsCreated() && Instance() != this) return;  // a second manager on its way out
  InitializePools();
}

void Sonwick::SetSettings(std::shared_ptr<SonwickSettings> settings) {
  sonwickSettings = std::move(settings);
  // Makes the next lookup by name scan the groups again. Clips cached under the old settings stay,
  // and so do the sources already made.
  hasCachedDictionary = false;
}

void Sonwick::ApplySettingsFallback() {
  if (sonwickSettings) return;
  engine::Log::Warning(
      "Sonwick setting is null and we are loading the default settings. This means you cannot "
      "use the sonwick groups");
  // Falls back in two steps, to the default resource and then to an empty settings object, so that
  // InitializePools can read the settings without a null check.
  sonwickSettings = SonwickSettings::Load(kDefaultSettingsResource);
  if (!sonwickSettings) sonwickSettings = std::make_shared<SonwickSettings>();
}

void Sonwick::InitializePools() {
  ApplySettingsFallback();
  // This runs each time the manager is enabled: the routine entries are dropped every time, while
  // poolsMade keeps the sources from being made twice.
  soundCoroutinesDictionary.clear();
  if (poolsMade) return;
  poolsMade = true;
  const SonwickSettings& s = *sonwickSettings;
  auto make = [&](std::shared_ptr<engine::AudioMixerGroup> output) {
    engine::AudioSource* source = GetGameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetOutput(std::move(output));
    return source;
  };
  for (int i = 0; i < s.InitialSourceCount; ++i)
    audioSources.push_back(make(s.sfxMixer ? s.sfxMixer : s.defaultMixer));
  for (int i = 0; i < s.InitialSourceCount; ++i)
    musicSources.push_back(make(s.musicMixer ? s.musicMixer : s.defaultMixer));
}

engine::AudioSource* Sonwick::GetAvailableSource(SoundType type) {
  if (!poolsMade) InitializePools();
  const std::vector<engine::AudioSource*>* pool = nullptr;
  if (type == SoundType::Default || type == SoundType::Sfx)
    pool = &audioSources;
  else if (type == SoundType::BgMusic)
    pool = &musicSources;
  // A free source must have no clip as well as being silent. The clip is set when a sound is
  // requested but playback starts later, so testing IsPlaying alone could give one source to two
  // sounds in the same frame.
  if (pool)
    for (engine::AudioSource* source : *pool)
      if (!source->IsPlaying() && !source->IsPaused() && !source->Clip()) return source;
  return AddNewAudioSource(type);
}

engine::AudioSource* Sonwick::AddNewAudioSource(SoundType type) {
  engine::AudioSource* source = GetGameObject()->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  const SonwickSettings* s = sonwickSettings.get();
  // ToggleMute reaches just the sources in the pools at that time, so a source made later takes
  // over the current flags here. A Default source is silenced by either flag.
  switch (type) {
    case SoundType::BgMusic:
      source->SetMute(IsMusicMuted);
      source->SetOutput(s ? s->musicMixer : nullptr);
      musicSources.push_back(source);
      break;
    case SoundType::Sfx:
      source->SetMute(IsSfxMuted);
      source->SetOutput(s ? s->sfxMixer : nullptr);
      audioSources.push_back(source);
      break;
    case SoundType::Default:
      source->SetOutput(s ? s->defaultMixer : nullptr);
      source->SetMute(IsSfxMuted || IsMusicMuted);
      audioSources.push_back(source);
      break;
  }
  return source;
}

// ---- Lookup ----------------------------------------------------------------------------

const SonwickGroup* Sonwick::ChooseGroup(const std::string& typeName) const {
  if (!sonwickSettings) return nullptr;
  const SonwickGroup* first = nullptr;
  int count = 0;
  for (const auto& group : sonwickSettings->sonwickGroups)
    if (group && group->groupName == typeName) {
      if (!first) first = group.get();
      ++count;
    }
  // A duplicate name is reported but does not stop the sound: the first group in the list is used.
  if (count > 1)
    engine::Log::Error(
        "This shouldn't happen but you have multiple group names with the same name, this is "
        "illegal");
  return first;
}

SoundOperationPtr Sonwick::PlayThis(const SoundEnumValue& value, engine::AudioSource* source,
                                    SoundType type) {
  // Each failing step returns a null handle, which the chained setters pass through unchanged, so
  // a caller can chain without checking first.
  if (!sonwickSettings || sonwickSettings->sonwickGroups.empty()) {
    engine::Log::Error("Sonwick setting is null or don't have any sonwick groups");
    return nullptr;
  }
  const SonwickGroup* group = ChooseGroup(value.typeName);
  if (!group || group->enumPairs.empty()) {
    // An unconfigured sound must never stop the game, but it should be visible.
    engine::Log::Error("No Sonwick group " + value.typeName + " holds a sound for the value " +
                       std::to_string(value.value));
    return nullptr;
  }
  auto pair = std::find_if(group->enumPairs.begin(), group->enumPairs.end(),
                           [&](const EnumPair& p) { return p.Matches(value); });
  if (pair == group->enumPairs.end()) {
    engine::Log::Error("The Sonwick group " + value.typeName + " has no entry for the value " +
                       std::to_string(value.value));
    return nullptr;
  }
  switch (pair->usageType) {
    case AudioUseType::AudioClip:
      if (!pair->audioClip) {
        engine::Log::Error("The clip you want to use has no resource name assigned");
        return nullptr;
      }
      return PlayAudioClip(pair->audioClip, source, type);
    case AudioUseType::ResourceName:
      if (pair->ResourceName.empty()) {
        engine::Log::Error("The clip you want to use has no resource name assigned");
        return nullptr;
      }
      return PlayThis(pair->ResourceName, nullptr, SoundType::Default);
    case AudioUseType::Addressables:
      return nullptr;
  }
  return nullptr;
}

void Sonwick::StopThis(const SoundEnumValue& value) {
  const SonwickGroup* group = ChooseGroup(value.typeName);
  if (!group) return;
  auto pair = std::find_if(group->enumPairs.begin(), group->enumPairs.end(),
                           [&](const EnumPair& p) { return p.Matches(value); });
  if (pair == group->enumPairs.end()) {
    engine::Log::Warning("We couldn't find a valid sound operation to stop");
    return;
  }
  if (pair->usageType == AudioUseType::ResourceName)
    StopThis(pair->ResourceName);
  else
    StopAudioClip(pair->audioClip);
}

void Sonwick::FillClipCache() {
  // The scan is done once, and the flag is set even when no group uses resource names. With an
  // empty group list it stays unset, so groups added later are still picked up.
  if (hasCachedDictionary || !sonwickSettings) return;
  if (sonwickSettings->sonwickGroups.empty()) return;
  for (const auto& group : sonwickSettings->sonwickGroups) {
    if (!group) continue;
    bool named =
        std::any_of(group->enumPairs.begin(), group->enumPairs.end(),
                    [](const EnumPair& p) { return p.usageType == AudioUseType::ResourceName; });
    if (!named) continue;
    // One group that uses names is enough to take in the loaded clips. emplace does not replace an
    // entry, so the first clip of a name wins.
    for (const auto& clip : engine::AudioClip::LoadedClips())
      cachedClipDictionary.emplace(clip->Name(), clip);
    break;
  }
  hasCachedDictionary = true;
}

SoundOperationPtr Sonwick::PlayThis(const std::string& fileName, engine::AudioSource* source,
                                    SoundType type) {
  FillClipCache();
  std::shared_ptr<engine::AudioClip> clip;
  if (auto it = cachedClipDictionary.find(fileName); it != cachedClipDictionary.end()) {
    clip = it->second;
  } else {
    // A name such as "Click" is loaded from "SFX/Click" but cached as "Click". A failed load is
    // not cached, so the next request tries again.
    clip = engine::AudioClip::Load("SFX/" + fileName);
    if (!clip) return nullptr;
    cachedClipDictionary[fileName] = clip;
  }
  return PlayAudioClip(clip, source, type);
}

void Sonwick::StopThis(const std::string& fileName) {
  std::shared_ptr<engine::AudioClip> clip;
  if (auto it = cachedClipDictionary.find(fileName); it != cachedClipDictionary.end()) {
    clip = it->second;
  } else {
    // StopAudioClip finds sounds by their clip, so the name is first turned into a clip by the
    // same route as for playing.
    clip = engine::AudioClip::Load("SFX/" + fileName);
    if (!clip) return;
    cachedClipDictionary[fileName] = clip;
  }
  StopAudioClip(clip);
}

// ---- Playing ---------------------------------------------------------------------------

SoundOperationPtr Sonwick::RegisteredOperation(int id) const {
  auto it = soundOperationsDictionary.find(id);
  return it == soundOperationsDictionary.end() ? nullptr : it->second;
}

SoundOperationPtr Sonwick::PlayAudioClip(std::shared_ptr<engine::AudioClip> clip,
                                         engine::AudioSource* source, SoundType type) {
  if (!source) source = GetAvailableSource(type);
  auto op = std::make_shared<SoundOperation>();
  // The new id is one above the highest live one: with 0 and 3 registered it is 4. Once the
  // registry is empty the numbering starts at 0 again. Ids are therefore reused, which is why
  // FadeOut and SetDelayed compare the operation itself as well.
  op->operationID =
      soundOperationsDictionary.empty() ? 0 : soundOperationsDictionary.rbegin()->first + 1;
  op->audioSource = source;
  soundOperationsDictionary[op->operationID] = op;
  if (source) source->SetClip(std::move(clip));
  StartPlayback(op, false);
  return op;
}

void Sonwick::StartPlayback(const SoundOperationPtr& op, bool replace) {
  engine::AudioSource* source = op->audioSource.Get();
  uint64_t key = SourceKey(source);
  bool registered = soundCoroutinesDictionary.count(key) > 0;
  engine::RoutineHandle routine = StartRoutine(PlaybackRoutine(op));
  if (!routine.IsRunning()) return;  // ended in its first step (no source)
  // An entry already held for this source is kept unless replace is set. The owner tells whose
  // routine it is, so that CleanUp and SetDelayed leave another sound's entry alone.
  if (replace || !registered) soundCoroutinesDictionary[key] = {routine, op.get()};
}

// Carries one sound from request to release. Each pass of the loop first deals with completion and
// pause, then starts the sound if it has not begun, then updates the fades and looks for the end.
// Other methods steer it by writing to op, which the routine shares and keeps alive.
engine::Routine Sonwick::PlaybackRoutine(SoundOperationPtr op) {
  const uint64_t startFrame = engine::Time::FrameCount();
  op->isStarted = true;
  engine::AudioSource* first = op->audioSource.Get();
  if (!first) {
    engine::Log::Warning("We couldn't find a ready audioSource");
    co_return;
  }
  first->SetVolume(1.f);
  first->SetPitch(1.f);
  first->SetVolume(op->volume);
  op->begun_ = false;
  bool fadeInChecked = false;
  float fadeInLeft = 0.f;
  bool firstRepeatDone = false;
  int loopsLeft = 0;
  float lastPosition = 0.f;

  while (true) {
    // Sources of the pool live with the manager, but a caller's source may be gone.
    engine::AudioSource* src = op->audioSource.Get();
    // This is the loop's only exit. A natural end, a fade-out and a stop all set isCompleted and
    // come back here, so the cleanup has one place. The test stands before the pause test so that
    // a paused sound can still be stopped.
    if (op->isCompleted) {
      CleanUp(op);
      co_return;
    }
    if (op->isPaused) {
      co_await engine::EndOfFrame{};
      continue;
    }
    if (!op->begun_) {
      // Waits out the frame of the call, so that settings chained onto the returned handle, such
      // as delay, loop or start position, are in place before the sound starts.
      if (engine::Time::FrameCount() == startFrame) co_await engine::EndOfFrame{};
      if (op->isCompleted) continue;
      op->isPlaying = true;
      if (op->randomPitch && (src = op->audioSource.Get())) {
        auto [low, high] = op->randomRange;
        // A zero at either end counts as unset, and the whole default range is used instead.
        if (low == 0.f || high == 0.f)
          std::tie(low, high) = sonwickSettings ? sonwickSettings->DefaultRandomRangeForPitch
                                                : std::pair<float, float>{0.95f, 1.05f};
        src->SetPitch(RandomBetween(low, high));
      }
      if (op->delayTime > 0.f) {
        // The delay counts only while the game is not paused.
        op->waitingForDelay_ = true;
        float waited = 0.f;
        // Adds up frame times, so the sound starts on the first frame that reaches the delay: 0.05
        // s at 0.02 s per frame takes three frames.
        while (waited < op->delayTime && !op->isCompleted) {
          co_await engine::EndOfFrame{};
          if (!op->isPaused) waited += engine::Time::DeltaTime();
        }
        op->waitingForDelay_ = false;
        if (op->isCompleted) continue;
      }
      op->begun_ = true;
      op->isPlaying = !op->isPaused;
      if ((src = op->audioSource.Get())) {
        src->SetTime(op->startAt);
        op->time = src->Time();
        lastPosition = op->time;
        // If the sound was paused during its delay, the position is set now and UnPauseAll starts
        // the source later, since begun_ is already true.
        if (op->isPaused)
          src->Pause();
        else
          src->Play();
      }
    }

    // Playback step.
    src = op->audioSource.Get();
    if (!src || !src->Clip() || op->isCompleted) {
      co_await engine::EndOfFrame{};
      continue;
    }
    const float length = src->Clip()->Length();
    // Until the first repeat the count is read again on each pass, so SetLoop still works while
    // the first pass plays. Afterwards loopsLeft counts down on its own.
    if (!firstRepeatDone) {
      loopsLeft = op->loop;
      if (op->loop == -1 || op->loop > 0) src->SetLoop(true);
    }
    if (!fadeInChecked) {
      fadeInChecked = true;
      // Decided once, on the first playing pass. A start beyond the fade-in length gets no fade:
      // starting at 5 s with a 2 s fade-in plays at the operation's volume from the outset.
      if (op->fadeIn > 0.f && op->time - op->fadeIn < FLT_MIN) {
        fadeInLeft = op->fadeIn;
        src->SetVolume(0.f);
      }
    }
    if (fadeInLeft > 0.f && src->Volume() < op->volume) {
      float dt = engine::Time::DeltaTime();
      // The step is sized for a rise from 0 to 1, so a lower target is reached sooner: with a 2 s
      // fade-in and a volume of 0.5 the rise ends after 1 s.
      src->SetVolume(std::min(op->volume, src->Volume() + dt / op->fadeIn));
      fadeInLeft -= dt;
    }

    if (op->fadeOutAt > 0.f) {
      co_await FadeOutRoutine(op);
      continue;  // completed: the next check cleans it up
    }

    // Advance and end test. The pass ends where the source's own position does, so a pitch
    // other than 1 neither cuts the sound short nor pads it.
    if (op->isPaused) {
      co_await engine::EndOfFrame{};
      continue;
    }
    const float position = src->Time();
    // A looping source does not stop by itself, so the end of a pass shows as a jump back, in a 2
    // s clip for example from 1.98 to 0.01. The small margin keeps rounding from counting as a
    // jump.
    const bool wrapped = position + 1e-4f < lastPosition;
    const bool ranOut = !src->IsPlaying() && !src->IsPaused();
    lastPosition = position;
    op->time = ranOut ? length : position;
    if (!(wrapped || ranOut || length - op->time <= 0.f)) {
      co_await engine::EndOfFrame{};
      continue;
    }
    src->SetTime(0.f);
    src->Stop();
    if (op->loop == -1) {
      op->time = 0.f;
      lastPosition = 0.f;
      if (!src->IsPlaying()) src->Play();
      co_await engine::EndOfFrame{};
      co_await engine::EndOfFrame{};
      continue;
    }
    // The count is of passes in all, not of extra ones. A loop of 3 goes to 2 and then 1 with a
    // replay each time, then to 0 and ends; 0 and 1 both play once.
    if (loopsLeft >= 1) {
      firstRepeatDone = true;
      --loopsLeft;
      if (loopsLeft >= 1 && src->Clip()) {
        src->SetTime(op->startAt);
        op->time = op->startAt;
        lastPosition = op->startAt;
        src->SetVolume(op->volume);
        if (!src->IsPlaying()) src->Play();
        if (op->isPaused) src->Pause();
        co_await engine::EndOfFrame{};
        continue;
      }
    }
    src->Stop();
    op->isCompleted = true;
    co_await engine::EndOfFrame{};
  }
}

engine::Routine Sonwick::FadeOutRoutine(SoundOperationPtr op) {
  engine::AudioSource* src = op->audioSource.Get();
  // Fetches src again on each call, so that a pointer from before a wait is not used after it.
  auto holdsClip = [&] { return (src = op->audioSource.Get()) && src->Clip(); };
  // Where the sound got to; a stop marks the handle complete, which must not shorten the fade.
  float reached = op->time;
  if (holdsClip() && op->fadeOutAt <= src->Clip()->Length() - op->time) {
    // Wait until the sound reaches the fade-out point, or is silenced before it.
    while (holdsClip() && !op->isCompleted) {
      if (op->isPaused) {
        co_await engine::EndOfFrame{};
        continue;
      }
      const float position = src->Time();
      if (position >= op->fadeOutAt || (!src->IsPlaying() && !src->IsPaused())) break;
      op->time = reached = position;
      co_await engine::EndOfFrame{};
    }
  }
  float fadeLength = sonwickSettings ? sonwickSettings->DefaultFadeDuration : 3.f;
  if (!holdsClip()) {
    op->fadeOutAt = 0.f;
    co_return;
  }
  const float rest = src->Clip()->Length() - std::max(reached, op->startAt);
  // A fade that does not fit is cut to 0.4 of what is left: at 8 s of a 10 s clip a 3 s fade
  // becomes 0.8 s. With nothing left the length is zero, the loop below is skipped and nothing is
  // divided by it.
  if (fadeLength > rest) fadeLength = 0.4f * rest;
  float fadeLeft = fadeLength;
  while (fadeLeft > 0.f && (src = op->audioSource.Get()) && src->Volume() > 0.f) {
    if (!op->isPaused) {
      float dt = engine::Time::DeltaTime();
      // The step is sized for a drop from 1 to 0, so a quieter sound is silent sooner: from 0.5
      // with a 3 s fade after 1.5 s, when the volume test ends the loop.
      src->SetVolume(std::max(0.f, src->Volume() - dt / fadeLength));
      op->time = std::min(op->time + dt, src->Clip() ? src->Clip()->Length() : op->time + dt);
      fadeLeft -= dt;
    }
    co_await engine::EndOfFrame{};
  }
  if ((src = op->audioSource.Get())) src->SetVolume(0.f);
  // A sound stopped without notification during its fade stays without it.
  const bool notify = !op->isCompleted || op->notifyEvents;
  op->isCompleted = true;
  // Stop marks the operation but does not release it; PlaybackRoutine does that when control
  // returns there.
  SoundOperationExtensions::Stop(op, notify);
  op->fadeOutAt = 0.f;
}

void Sonwick::CleanUp(const SoundOperationPtr& op) {
  // Keeps a second call from resetting a source that may already serve another sound, and from
  // running the completion action twice.
  if (op->released_) return;
  op->released_ = true;
  op->isCompleted = true;
  op->isPlaying = false;
  engine::AudioSource* src = op->audioSource.Get();
  if (src) {
    src->Stop();
    src->SetVolume(1.f);
    src->SetPitch(1.f);
    // Clearing the clip is what makes a pooled source free again for GetAvailableSource.
    src->SetClip(nullptr);
    src->SetLoop(false);
  }
  // Unregister before the completion action, which may well start the next sound here.
  auto entry = soundCoroutinesDictionary.find(SourceKey(src));
  if (entry != soundCoroutinesDictionary.end() && entry->second.owner == op.get())
    soundCoroutinesDictionary.erase(entry);
  auto registered = soundOperationsDictionary.find(op->operationID);
  if (registered != soundOperationsDictionary.end() && registered->second == op)
    soundOperationsDictionary.erase(registered);
  if (op->onComplete_ && op->notifyEvents) op->onComplete_();
}

// ---- Stopping ---------------------------------------------------------------------------

void Sonwick::StopThis(const SoundOperationPtr& op, bool notify) {
  SoundOperationExtensions::Stop(op, notify);
}

void Sonwick::StopAudioClip(const std::shared_ptr<engine::AudioClip>& clip) {
  if (soundOperationsDictionary.empty() || !clip) return;
  // The copy keeps the operations alive and leaves the loop below unaffected if the registry
  // changes meanwhile.
  std::vector<SoundOperationPtr> snapshot;
  for (const auto& [id, op] : soundOperationsDictionary) snapshot.push_back(op);
  for (const SoundOperationPtr& op : snapshot) {
    engine::AudioSource* src = op->audioSource.Get();
    if (!src || src->Clip() != clip) continue;
    SoundOperationExtensions::Stop(op, true);
    src->Stop();
  }
}

void Sonwick::FadeOut(const SoundOperationPtr& op) {
  // The handle is the registered operation itself; a stale one acts on nothing.
  SoundOperationPtr registered = RegisteredOperation(op->operationID);
  if (registered && registered != op) return;
  if (registered) registered->fadeOutAt = op->fadeOutAt;
}

void Sonwick::SetDelayed(const SoundOperationPtr& op) {
  // After the routine's first wait isPlaying is set, so a delay asked for while the sound plays
  // ends here and does not restart it.
  if (op->delayTime <= 0.f || op->isCompleted || op->isPlaying || op->released_) return;
  SoundOperationPtr registered = RegisteredOperation(op->operationID);
  if (registered && registered != op) return;
  engine::AudioSource* src = op->audioSource.Get();
  if (registered) {
    registered->isPlaying = false;
    if (src) src->Stop();
    auto entry = soundCoroutinesDictionary.find(SourceKey(src));
    if (entry != soundCoroutinesDictionary.end() && entry->second.owner == op.get()) {
      // The old routine must end before the new one starts, or two would drive the same source.
      // The new one takes the present frame as its start, so settings chained after the delay
      // still count.
      StopRoutine(entry->second.routine);
      soundCoroutinesDictionary.erase(entry);
    }
  }
  StartPlayback(op, true);
}

// ---- Mute and pause ------------------------------------------------------------------------

void Sonwick::ToggleMute(bool mute, bool music) {
  const SonwickSettings* s = sonwickSettings.get();
  std::shared_ptr<engine::AudioMixerGroup> group;
  std::string parameter;
  if (s) {
    group = music ? s->musicMixer : s->sfxMixer;
    if (!group) group = s->defaultMixer;
    parameter = music ? s->exposedMusicdMixerValue : s->exposedSfxMixerValue;
  }
  bool& muted = music ? IsMusicMuted : IsSfxMuted;
  float& kept = volumeDBTemp[music ? 1 : 0];
  if (group) {
    if (auto mixer = group->Mixer()) {
      if (mute) {
        // A second mute keeps the level from before the first, so unmuting brings it back.
        float current = 0.f;
        if (!muted && mixer->GetFloat(parameter, current)) kept = current;
        mixer->SetFloat(parameter, engine::AudioMixerGroup::kMinDb);
      } else {
        mixer->SetFloat(parameter, kept);
      }
    }
  }
  // The sources are muted directly too, so muting works without settings or a mixer. The flag
  // changes last because the branch above needs its old value.
  for (engine::AudioSource* source : music ? musicSources : audioSources) source->SetMute(mute);
  muted = mute;
}

void Sonwick::ToggleMuteMusic(bool mute) {
  ToggleMute(mute, true);
}
void Sonwick::ToggleMuteSfx(bool mute) {
  ToggleMute(mute, false);
}

void Sonwick::ToggleMuteAllAudio(bool mute) {
  ToggleMuteMusic(mute);
  ToggleMuteSfx(mute);
}

// Mutes the sources alone. The mixer level and IsSfxMuted stay as they are, so a source added
// later follows the flag and not this call.
void Sonwick::ToggleMuteAllAudioSources(bool mute) {
  for (engine::AudioSource* source : audioSources) source->SetMute(mute);
}

void Sonwick::ToggleMuteAllMusicSources(bool mute) {
  for (engine::AudioSource* source : musicSources) source->SetMute(mute);
}

void Sonwick::PauseAll() {
  // Both halves are needed: the source falls silent, and isPaused makes the routine idle and stops
  // its delay from counting.
  for (const auto& [id, op] : soundOperationsDictionary) {
    op->isPlaying = false;
    op->isPaused = true;
    if (engine::AudioSource* src = op->audioSource.Get()) src->Pause();
  }
  IsPaused = true;
}

void Sonwick::UnPauseAll() {
  for (const auto& [id, op] : soundOperationsDictionary) {
    op->isPaused = false;
    // A sound still waiting for its start or its delay is started by its routine, on time.
    if (!op->begun_) continue;
    op->isPlaying = true;
    if (engine::AudioSource* src = op->audioSource.Get()) {
      // A source that is stopped and not paused has nothing to resume, so it is played, unless its
      // sound is already complete.
      if (src->IsPaused())
        src->UnPause();
      else if (!src->IsPlaying() && src->Clip() && !op->isCompleted)
        src->Play();
    }
  }
  IsPaused = false;
}

void Sonwick::Vibrate() {
  if (VibrationsAreEnabled) engine::Log::Plain("Sonwick: the default vibration was asked for");
}

// ---- Handle operations ------------------------------------------------------------------

namespace {
// The setters return a null or released handle unchanged, so a chain on a failed or finished sound
// has no effect.
bool Usable(const SoundOperationPtr& op) {
  return op && !op->IsReleased();
}
}  // namespace

SoundOperationPtr SoundOperationExtensions::SetFadeOutTime(SoundOperationPtr op, float seconds) {
  if (!Usable(op)) return op;
  // The value is a point in the sound and not the length of the fade, which FadeOutRoutine works
  // out. Zero or less means no fade-out.
  op->fadeOutAt = seconds;
  if (op->isPlaying)
    if (Sonwick* manager = Sonwick::Instance()) manager->FadeOut(op);
  return op;
}

SoundOperationPtr SoundOperationExtensions::SetFadeIn(SoundOperationPtr op, float seconds) {
  if (Usable(op)) op->fadeIn = seconds;
  return op;
}

SoundOperationPtr SoundOperationExtensions::SetDelay(SoundOperationPtr op, float seconds) {
  if (!Usable(op)) return op;
  op->delayTime = seconds;
  // The running routine may have no delay yet, so SetDelayed replaces it. With a delay of zero it
  // returns at once and the routine goes on.
  if (Sonwick* manager = Sonwick::Instance()) manager->SetDelayed(op);
  return op;
}

SoundOperationPtr SoundOperationExtensions::SetRandomPitch(SoundOperationPtr op, bool on, float min,
                                                           float max) {
  if (!Usable(op)) return op;
  op->randomPitch = on;
  // Two zeros leave the earlier range in place. Summing squares lets one test cover both values
  // whatever their sign.
  if (min * min + max * max >= 1e-10f) op->randomRange = {min, max};
  return op;
}

SoundOperationPtr SoundOperationExtensions::SetLoop(SoundOperationPtr op, int count) {
  if (Usable(op)) op->loop = count;
  return op;
}

SoundOperationPtr SoundOperationExtensions::Complete(SoundOperationPtr op) {
  if (!Usable(op)) return op;
  // The completion action does not run inside this call: the routine sees the flag on its next
  // pass and releases the sound there.
  op->isCompleted = true;
  if (engine::AudioSource* src = op->audioSource.Get())
    if (src->Clip()) op->time = src->Clip()->Length();
  return op;
}

SoundOperationPtr SoundOperationExtensions::OnComplete(SoundOperationPtr op,
                                                       std::function<void()> action) {
  if (op) op->SetCompleteAction(std::move(action));
  return op;
}

SoundOperationPtr SoundOperationExtensions::StartAt(SoundOperationPtr op, float seconds) {
  // This does not seek in a sound that is playing. The start point is read when playback begins
  // and at each counted repeat, while an endless loop restarts at zero.
  if (Usable(op)) op->startAt = op->time = seconds;
  return op;
}

SoundOperationPtr SoundOperationExtensions::Start(SoundOperationPtr op) {
  if (Usable(op)) op->startAt = op->time = 0.f;
  return op;
}

SoundOperationPtr SoundOperationExtensions::Stop(SoundOperationPtr op, bool notify) {
  if (!Usable(op)) {
    engine::Log::Warning("This sound operation handle is invalid, that is completed and destroyed");
    return nullptr;
  }
  // The source falls silent now, while the release and the completion action wait for the routine,
  // which reads notifyEvents then. The result is null in both branches, so a caller can clear its
  // handle by assigning it.
  if (engine::AudioSource* src = op->audioSource.Get()) src->Stop();
  op->notifyEvents = notify;
  Complete(op);
  return nullptr;
}

}  // namespace QW::Sonwick
