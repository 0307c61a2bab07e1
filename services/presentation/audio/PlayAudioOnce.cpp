/*
 * Chooses a source and a way to find the sound, then leaves the playing to the Sonwick manager;
 * without a manager nothing plays.
 */
#include "services/presentation/audio/PlayAudioOnce.h"

#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "services/presentation/audio/Sonwick.h"

namespace QW::Sonwick {

void PlayAudioOnce::OnEnable() {
  // A source that is already set is kept, so enabling the component again does not add another.
  if (!UseSonwickSoundSources && !source)
    source = GetGameObject()->AddComponent<engine::AudioSource>();
  if (PlayOnAwake) PlayAudio();
}

void PlayAudioOnce::PlayAudio() {
  // A null target makes the manager take a source from its own pool.
  engine::AudioSource* target = UseSonwickSoundSources ? nullptr : source.Get();
  Sonwick* manager = Sonwick::Instance();
  if (!manager) return;
  switch (useType) {
    case AudioUseType::Addressables:
      engine::Log::Error(
          "You wanted to use an addressable asset but you didn't configure sonwick to work with "
          "addressables!");
      return;
    case AudioUseType::AudioClip:
      manager->PlayAudioClip(audioReference, target, SoundType::Default);
      return;
    case AudioUseType::ResourceName:
      manager->PlayThis(resourceName, target, SoundType::Default);
      return;
  }
}

}  // namespace QW::Sonwick
