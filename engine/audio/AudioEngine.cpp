/*
 * Keeps the list of voices and sums them into one buffer under mutex_. RenderLocked is reached in
 * two ways: from Render with a buffer to fill, and from Advance with null, which only moves the
 * voices on. It expects the caller to hold mutex_, which is not recursive, so nothing it calls may
 * lock it again.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SdlAudioOutput.h"

namespace engine {

AudioEngine& AudioEngine::Main() {
  // Leaked on purpose: sources in static objects may still unregister at exit.
  static AudioEngine* engine = new AudioEngine();
  return *engine;
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() {
  // Stops the callback while mutex_ and voices_ still exist, because Render uses both.
  CloseDevice();
}

bool AudioEngine::OpenDevice() {
  if (device_ && device_->IsOpen()) return true;
  auto device = std::make_unique<SdlAudioOutput>(*this);
  std::string error;
  if (!device->Open(&error)) {
    Log::Warning("Audio: no output device (" + error + "); playback follows the engine clock");
    return false;
  }
  // Stored only once it is open, so a failed attempt leaves HasDevice false and Advance still
  // moves the voices.
  device_ = std::move(device);
  return true;
}

void AudioEngine::CloseDevice() {
  // Outside the mix lock: closing waits for the callback, which takes the lock.
  std::unique_ptr<SdlAudioOutput> device = std::move(device_);
  if (device) device->Close();
}

bool AudioEngine::HasDevice() const {
  return device_ && device_->IsOpen();
}

void AudioEngine::Advance(double seconds) {
  if (HasDevice() || !(seconds > 0)) return;
  // The fraction of a frame is carried over so that rounding does not slow playback: steps of
  // 0.01001 s are 480.48 frames each and mix 480, 480, then 481.
  double frames = seconds * kSampleRate + carryFrames_;
  size_t whole = size_t(frames);
  carryFrames_ = frames - double(whole);
  // Nobody hears this mix: the voices only move on (the same code path, without the sums).
  constexpr size_t kChunk = 1024;
  std::lock_guard lock(mutex_);
  while (whole > 0) {
    size_t n = std::min(whole, kChunk);
    RenderLocked(nullptr, n);
    whole -= n;
  }
}

void AudioEngine::Render(float* out, size_t frames) {
  std::lock_guard lock(mutex_);
  RenderLocked(out, frames);
}

void AudioEngine::RenderLocked(float* out, size_t frames) {
  // Voices add to what is already there, so the buffer has to start at zero.
  if (out) std::fill(out, out + frames * kChannels, 0.f);
  for (AudioVoice* voice : voices_) voice->MixLocked(out, frames);
  if (out && masterVolume_ != 1.f)
    for (size_t i = 0; i < frames * kChannels; ++i) out[i] *= masterVolume_;
  renderedFrames_ += frames;
}

void AudioEngine::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  // std::clamp would let NaN through, and it would then spoil every sample.
  if (!std::isnan(volume)) masterVolume_ = std::clamp(volume, 0.f, 1.f);
}

float AudioEngine::MasterVolume() const {
  std::lock_guard lock(mutex_);
  return masterVolume_;
}

size_t AudioEngine::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

uint64_t AudioEngine::RenderedFrames() const {
  std::lock_guard lock(mutex_);
  return renderedFrames_;
}

void AudioEngine::Register(AudioVoice* voice) {
  std::lock_guard lock(mutex_);
  voices_.push_back(voice);
}

void AudioEngine::Unregister(AudioVoice* voice) {
  std::lock_guard lock(mutex_);
  // Waits for a running mix, so after this returns the mixer no longer holds the pointer.
  std::erase(voices_, voice);
}

}  // namespace engine
