#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

Clock::Clock(bool deterministic, double frameSeconds)
    : deterministic_(deterministic),
      frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0 / 60.0),
      start_(std::chrono::steady_clock::now()) {}

double Clock::RealtimeSinceStartup() const {
  if (deterministic_) return virtualRealtime_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Clock::AdvanceRealtime(double seconds) {
  if (deterministic_ && seconds > 0) virtualRealtime_ += seconds;
}

void Clock::SetFixedDeltaTime(double seconds) {
  fixedDeltaTime_ = std::max(seconds, 0.0001);
}

void Clock::BeginFrame() {
  if (deterministic_) virtualRealtime_ += frameSeconds_;
  double now = RealtimeSinceStartup();
  double unscaled = frameCount_ == 0 && !deterministic_ ? frameSeconds_ : now - lastFrameRealtime_;
  lastFrameRealtime_ = now;
  unscaledDeltaTime_ = std::max(unscaled, 0.0);
  unscaledTime_ += unscaledDeltaTime_;
  deltaTime_ = std::min(unscaledDeltaTime_, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

bool Clock::NextFixedStep() {
  // A small tolerance keeps 0.02 s steps in 1/60 s frames from drifting a step late.
  if (fixedTime_ + fixedDeltaTime_ > time_ + 1e-9) {
    inFixedStep_ = false;
    return false;
  }
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
  return true;
}

}  // namespace engine
