// A component that plays one sound through Sonwick when it is enabled (PlayOnAwake) or when a
// UI event calls PlayOnce: a clip, or a resource name under "SFX/". With UseSonwickSoundSources
// off it plays on its own audio source (added when missing). Main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/presentation/audio/SonwickTypes.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace QW::Sonwick {

class PlayAudioOnce : public engine::Component {
 public:
  bool UseSonwickSoundSources = true;
  SoundEnum soundEnum;  // for the editor; not read
  std::shared_ptr<engine::AudioClip> audioReference;
  AudioUseType useType = AudioUseType::ResourceName;
  std::string resourceName;
  engine::Handle<engine::AudioSource> source;
  bool PlayOnAwake = true;

  void PlayOnce() { PlayAudio(); }
  void PlayAudio();

 protected:
  void OnEnable() override;
};

}  // namespace QW::Sonwick
