// One playing sound of the engine: a clip with volume, pitch (resampled), loop, mute, a
// playback position and an output mixer group. AudioSource (the component) is one of these;
// the type also works on its own. Main thread; each call takes the engine's mix lock briefly.
// Play resumes a paused voice; a voice that reaches its clip's end without looping stops and
// rewinds to 0, so IsPlaying goes false exactly when the clip's own position runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;
class AudioEngine;
class AudioMixerGroup;

class AudioVoice {
 public:
  explicit AudioVoice(AudioEngine* engine = nullptr);  // null: AudioEngine::Main()
  virtual ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  // Setting a clip stops the voice and rewinds it.
  void SetClip(std::shared_ptr<AudioClip> clip);
  std::shared_ptr<AudioClip> Clip() const;

  // Starts from the current position; resumes when paused; restarts from 0 when playing.
  // Without a clip it does nothing.
  void Play();
  // Plays after `delaySeconds` of output time. IsPlaying is true while it waits.
  void PlayDelayed(float delaySeconds);
  void Stop();     // stops and rewinds
  void Pause();    // only a playing (or waiting) voice pauses
  void UnPause();  // continues where Pause left it

  bool IsPlaying() const;  // playing or waiting for its delay, not paused
  bool IsPaused() const;

  // Position in the clip in seconds; set it before Play to start elsewhere.
  float Time() const;
  void SetTime(float seconds);  // clamped to the clip
  int64_t TimeSamples() const;

  float Volume() const;
  void SetVolume(float volume);  // 0..1
  float Pitch() const;
  void SetPitch(float pitch);  // 0..3; 2 plays an octave up in half the time
  bool Loop() const;
  void SetLoop(bool loop);
  bool Mute() const;  // a muted voice still advances
  void SetMute(bool mute);
  std::shared_ptr<AudioMixerGroup> Output() const;
  void SetOutput(std::shared_ptr<AudioMixerGroup> group);  // null: straight to the output

 private:
  friend class AudioEngine;
  enum class State : uint8_t { Stopped, Waiting, Playing, Paused };

  // Called by the engine with its lock held; a null `out` only advances the voice.
  void MixLocked(float* out, size_t frames);
  void AdvanceSilentLocked(size_t frames, double step);

  AudioEngine& engine_;
  std::shared_ptr<AudioClip> clip_;
  std::shared_ptr<AudioMixerGroup> output_;
  double position_ = 0;     // in clip frames
  double delayFrames_ = 0;  // output frames still to wait
  float volume_ = 1.f;
  float pitch_ = 1.f;
  bool loop_ = false;
  bool mute_ = false;
  State state_ = State::Stopped;
  State pausedFrom_ = State::Stopped;
};

}  // namespace engine
