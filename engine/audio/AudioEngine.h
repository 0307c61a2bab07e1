// The audio output: mixes every playing voice into 48 kHz stereo float. With a device open
// (SDL2's audio callback) the device pulls the mix in real time; without one (headless, tests,
// or when the device cannot be opened) the frame loop calls Advance with the unscaled frame
// time, so playback positions, clip ends and loops still move with the engine clock.
// One mutex guards the voices: the mixing thread holds it while it mixes, the main thread while
// it changes a voice. Voices register themselves and must not outlive their engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioVoice;
class SdlAudioOutput;

class AudioEngine {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  // The game's output, created on first use; lives until the process ends.
  static AudioEngine& Main();

  AudioEngine();
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Opens the default output device. Returns false (after a warning) when there is none; the
  // engine then keeps advancing by the clock. Main thread.
  bool OpenDevice();
  void CloseDevice();
  bool HasDevice() const;

  // Clock mode: moves every voice on by `seconds` of output, as a mix that nobody hears would.
  // Does nothing while a device is open (the device advances playback itself). Main thread,
  // once a frame.
  void Advance(double seconds);

  // Mixes `frames` stereo frames into out (overwritten, interleaved L R). The device callback
  // and Advance call it; tests call it to look at the output.
  void Render(float* out, size_t frames);

  // Linear gain applied after the mix (the listener's volume), 0..1.
  void SetMasterVolume(float volume);
  float MasterVolume() const;

  size_t VoiceCount() const;
  uint64_t RenderedFrames() const;  // frames mixed since creation

 private:
  friend class AudioVoice;
  void Register(AudioVoice* voice);
  void Unregister(AudioVoice* voice);
  void RenderLocked(float* out, size_t frames);

  mutable std::mutex mutex_;
  std::vector<AudioVoice*> voices_;
  std::unique_ptr<SdlAudioOutput> device_;
  double carryFrames_ = 0;
  uint64_t renderedFrames_ = 0;
  float masterVolume_ = 1.f;
};

}  // namespace engine
