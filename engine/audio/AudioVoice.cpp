/*
 * Holds the state of one sound and resamples its clip into the engine's buffer. The public calls
 * change state_, position_ and delayFrames_ under the engine's mutex, and MixLocked moves them on
 * block by block with that mutex already held. Waiting becomes Playing when the delay runs out,
 * and Playing becomes Stopped at the clip's end unless the voice loops. Voices with no audible
 * gain take the shorter path through AdvanceSilentLocked.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

AudioVoice::AudioVoice(AudioEngine* engine) : engine_(engine ? *engine : AudioEngine::Main()) {
  // The mixing thread may visit the voice from here on. The members are already initialized, and a
  // Stopped voice is skipped.
  engine_.Register(this);
}

AudioVoice::~AudioVoice() {
  // Waits for a running mix, so the members are not destroyed while MixLocked uses them.
  engine_.Unregister(this);
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
  // The lock keeps the old clip from being released while the mixer reads its samples.
  std::lock_guard lock(engine_.mutex_);
  clip_ = std::move(clip);
  state_ = State::Stopped;
  position_ = 0;
}

std::shared_ptr<AudioClip> AudioVoice::Clip() const {
  std::lock_guard lock(engine_.mutex_);
  return clip_;
}

void AudioVoice::Play() {
  std::lock_guard lock(engine_.mutex_);
  if (!clip_) return;
  if (state_ == State::Paused) {
    // May return to Waiting, in which case the rest of the delay still runs.
    state_ = pausedFrom_;
    return;
  }
  // From Stopped the position is kept, so an earlier SetTime takes effect.
  if (state_ == State::Playing || state_ == State::Waiting) position_ = 0;
  delayFrames_ = 0;
  state_ = State::Playing;
}

void AudioVoice::PlayDelayed(float delaySeconds) {
  std::lock_guard lock(engine_.mutex_);
  if (!clip_) return;
  // Unlike Play, this rewinds a paused voice instead of resuming it.
  if (state_ != State::Stopped) position_ = 0;
  // With 0 as the first argument, std::max turns a NaN delay into 0 as well as a negative one.
  delayFrames_ = std::max(0.f, delaySeconds) * double(AudioEngine::kSampleRate);
  state_ = delayFrames_ > 0 ? State::Waiting : State::Playing;
}

void AudioVoice::Stop() {
  std::lock_guard lock(engine_.mutex_);
  state_ = State::Stopped;
  position_ = 0;
  delayFrames_ = 0;
}

void AudioVoice::Pause() {
  std::lock_guard lock(engine_.mutex_);
  if (state_ != State::Playing && state_ != State::Waiting) return;
  pausedFrom_ = state_;
  state_ = State::Paused;
}

void AudioVoice::UnPause() {
  std::lock_guard lock(engine_.mutex_);
  if (state_ == State::Paused) state_ = pausedFrom_;
}

bool AudioVoice::IsPlaying() const {
  std::lock_guard lock(engine_.mutex_);
  return state_ == State::Playing || state_ == State::Waiting;
}

bool AudioVoice::IsPaused() const {
  std::lock_guard lock(engine_.mutex_);
  return state_ == State::Paused;
}

float AudioVoice::Time() const {
  std::lock_guard lock(engine_.mutex_);
  return clip_ ? float(position_ / clip_->Frequency()) : 0.f;
}

void AudioVoice::SetTime(float seconds) {
  std::lock_guard lock(engine_.mutex_);
  if (!clip_ || std::isnan(seconds)) return;
  double frames = double(seconds) * clip_->Frequency();
  // The last valid position is the last frame, 999 in a clip of 1000. For an empty clip the inner
  // max keeps the upper bound from falling below the lower one, which std::clamp does not allow.
  position_ = std::clamp(frames, 0.0, double(std::max<int64_t>(0, clip_->Samples() - 1)));
}

int64_t AudioVoice::TimeSamples() const {
  std::lock_guard lock(engine_.mutex_);
  return int64_t(position_);
}

float AudioVoice::Volume() const {
  std::lock_guard lock(engine_.mutex_);
  return volume_;
}
void AudioVoice::SetVolume(float volume) {
  std::lock_guard lock(engine_.mutex_);
  if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.f, 1.f);
}
float AudioVoice::Pitch() const {
  std::lock_guard lock(engine_.mutex_);
  return pitch_;
}
void AudioVoice::SetPitch(float pitch) {
  std::lock_guard lock(engine_.mutex_);
  if (!std::isnan(pitch)) pitch_ = std::clamp(pitch, 0.f, 3.f);
}
bool AudioVoice::Loop() const {
  std::lock_guard lock(engine_.mutex_);
  return loop_;
}
void AudioVoice::SetLoop(bool loop) {
  std::lock_guard lock(engine_.mutex_);
  loop_ = loop;
}
bool AudioVoice::Mute() const {
  std::lock_guard lock(engine_.mutex_);
  return mute_;
}
void AudioVoice::SetMute(bool mute) {
  std::lock_guard lock(engine_.mutex_);
  mute_ = mute;
}
std::shared_ptr<AudioMixerGroup> AudioVoice::Output() const {
  std::lock_guard lock(engine_.mutex_);
  return output_;
}
void AudioVoice::SetOutput(std::shared_ptr<AudioMixerGroup> group) {
  std::lock_guard lock(engine_.mutex_);
  output_ = std::move(group);
}

void AudioVoice::AdvanceSilentLocked(size_t frames, double step) {
  const double length = double(clip_->Samples());
  position_ += step * double(frames);
  if (position_ < length) return;
  if (loop_ && length > 0) {
    // Keeps the overshoot and copes with several loops in one block: in a clip of 1000 frames,
    // 2300 becomes 300.
    position_ = std::fmod(position_, length);
  } else {
    state_ = State::Stopped;
    position_ = 0;
  }
}

void AudioVoice::MixLocked(float* out, size_t frames) {
  if (state_ != State::Playing && state_ != State::Waiting) return;
  size_t start = 0;
  if (state_ == State::Waiting) {
    // A delay of 0.25 s is 12000 frames: eleven blocks of 1024 use up 11264, and in the twelfth
    // the sound begins at frame 736.
    if (delayFrames_ >= double(frames)) {
      delayFrames_ -= double(frames);
      return;
    }
    start = size_t(delayFrames_);
    delayFrames_ = 0;
    state_ = State::Playing;
  }
  if (!clip_ || clip_->Samples() == 0) {
    state_ = State::Stopped;
    position_ = 0;
    return;
  }
  // Clip frames per output frame: a 24000 Hz clip moves by 0.5 at pitch 1 and by 1 at pitch 2.
  const double step = double(clip_->Frequency()) / AudioEngine::kSampleRate * pitch_;
  if (step <= 0) return;  // pitch 0 holds the position
  // Read once per block, so a change to a mixer group is heard from the next block on.
  const float gain = !out || mute_ ? 0.f : volume_ * (output_ ? output_->Gain() : 1.f);
  if (gain <= 0.f) {
    AdvanceSilentLocked(frames - start, step);
    return;
  }

  const float* data = clip_->Data().data();
  const int64_t length = clip_->Samples();
  const bool stereo = clip_->Channels() == 2;
  double pos = position_;
  float* o = out + start * 2;
  for (size_t i = start; i < frames; ++i, o += 2) {
    // Blends two neighbouring frames: position 2.25 takes three quarters of frame 2 and one
    // quarter of frame 3.
    const int64_t index = int64_t(pos);
    const float frac = float(pos - double(index));
    int64_t next = index + 1;
    // Past the last frame a loop blends into frame 0 and a single play repeats the last one, so
    // nothing is read beyond the data.
    if (next >= length) next = loop_ ? 0 : index;
    if (stereo) {
      const float* a = data + index * 2;
      const float* b = data + next * 2;
      // Adds instead of assigning, because other voices share the buffer.
      o[0] += gain * (a[0] + (b[0] - a[0]) * frac);
      o[1] += gain * (a[1] + (b[1] - a[1]) * frac);
    } else {
      const float s = data[index] + (data[next] - data[index]) * frac;
      o[0] += gain * s;
      o[1] += gain * s;
    }
    pos += step;
    if (pos >= double(length)) {
      if (!loop_) {
        state_ = State::Stopped;
        position_ = 0;
        // The rest of the block is left as the other voices made it.
        return;
      }
      // A plain subtraction would not be enough when one step is longer than a very short clip.
      pos = std::fmod(pos, double(length));
    }
  }
  position_ = pos;
}

}  // namespace engine
