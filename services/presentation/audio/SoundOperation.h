// The handle of one sound that Sonwick plays: its delay, volume, fades, loop count, pitch and
// completion action. The game chains the SoundOperationExtensions on the handle in the frame it
// was returned; playback starts at the end of that frame, so they apply to the whole sound.
// Every extension accepts a missing handle and then does nothing. Once a sound has been cleaned
// up its handle is released: a kept handle never acts on a later sound, even one that reuses its
// id or its source. Main thread; shared between the caller and the manager.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

namespace QW::Sonwick {

class SoundOperation {
 public:
  int operationID = 0;
  float delayTime = 0.f;
  float volume = 1.f;
  float fadeOutAt = -1.f;  // position in the clip where the fade-out begins; 0 or less: none
  float fadeIn = 0.f;
  bool randomPitch = false;
  int loop = 0;  // 0 once, n > 0 n times in all, -1 until stopped
  engine::Handle<engine::AudioSource> audioSource;
  std::pair<float, float> randomRange{0.f, 0.f};  // a 0 bound: the settings' default range
  bool isCompleted = false;
  bool autoPlay = true;  // kept for callers; never read
  bool isStarted = false;
  bool isPlaying = false;
  bool isPaused = false;
  float startAt = 0.f;
  float time = 0.f;  // the sound's position in the clip
  bool notifyEvents = true;

  const std::function<void()>& onComplete() const { return onComplete_; }
  void SetCompleteAction(std::function<void()> action) { onComplete_ = std::move(action); }
  void Start() { isStarted = true; }

  // True once the manager has cleaned the sound up; the handle then acts on nothing.
  bool IsReleased() const { return released_; }

 private:
  friend class Sonwick;
  std::function<void()> onComplete_;
  bool released_ = false;
  bool waitingForDelay_ = false;  // the routine waits out delayTime; the source has not begun
  bool begun_ = false;            // the source was told to play by the routine
};

using SoundOperationPtr = std::shared_ptr<SoundOperation>;

// Chainable operations on a handle; each returns the handle (Stop returns none).
class SoundOperationExtensions {
 public:
  static SoundOperationPtr SetFadeOutTime(SoundOperationPtr op, float seconds);
  static SoundOperationPtr SetFadeIn(SoundOperationPtr op, float seconds);
  static SoundOperationPtr SetDelay(SoundOperationPtr op, float seconds);
  // (min, max) becomes the range unless both are about 0, which keeps the range.
  static SoundOperationPtr SetRandomPitch(SoundOperationPtr op, bool on, float min, float max);
  static SoundOperationPtr SetLoop(SoundOperationPtr op, int count);
  static SoundOperationPtr Complete(SoundOperationPtr op);
  static SoundOperationPtr OnComplete(SoundOperationPtr op, std::function<void()> action);
  static SoundOperationPtr StartAt(SoundOperationPtr op, float seconds);
  static SoundOperationPtr Start(SoundOperationPtr op);
  // Silences the sound now; it completes (running onComplete when notify) at its next step.
  static SoundOperationPtr Stop(SoundOperationPtr op, bool notify);
  static SoundOperationPtr Destroy(SoundOperationPtr op) { return op; }
};

}  // namespace QW::Sonwick
