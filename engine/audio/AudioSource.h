// The audio source component: an AudioVoice on a GameObject. With playOnAwake it plays its clip
// whenever it is enabled; disabling it (or its object) stops it. Main thread only; it mixes on
// AudioEngine::Main() and dies with its object.
#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component, public AudioVoice {
 public:
  AudioSource() = default;
  // A copy has the clip and settings, not the playback state (for Instantiate).
  AudioSource(const AudioSource& other);

  bool playOnAwake = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  std::unique_ptr<Component> Clone() const override;
};

}  // namespace engine
