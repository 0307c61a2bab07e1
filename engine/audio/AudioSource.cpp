/*
 * Starts and stops the voice as the component is enabled and disabled, and copies its settings for
 * Clone.
 */
#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSource::OnEnable() {
  if (playOnAwake && Clip()) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

// The voice base is built afresh, so the copy registers itself with the main engine and starts out
// stopped at 0.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), AudioVoice(), playOnAwake(other.playOnAwake) {
  SetClip(other.Clip());
  SetVolume(other.Volume());
  SetPitch(other.Pitch());
  SetLoop(other.Loop());
  SetMute(other.Mute());
  SetOutput(other.Output());
}

std::unique_ptr<Component> AudioSource::Clone() const {
  return std::make_unique<AudioSource>(*this);
}

}  // namespace engine
