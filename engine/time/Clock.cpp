/*
 * Advances real, unscaled, scaled and fixed time for the frame loop. BeginFrame moves the first
 * three once per frame; NextFixedStep is then called until it returns false, so that fixed time
 * catches up with scaled time. Deterministic mode replaces the steady clock with a counter that
 * grows by the frame length.
 */
#include "engine/time/Clock.h"

#include <algorithm>

#include "engine/async/OutsideOperation.h"

namespace engine {

Clock::Clock(bool deterministic, double frameSeconds)
    : deterministic_(deterministic),
      frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0 / 60.0),
      start_(std::chrono::steady_clock::now()),
      lastFrameBegin_(start_) {}

double Clock::RealtimeSinceStartup() const {
  if (deterministic_) return virtualRealtime_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Clock::AdvanceRealtime(double seconds) {
  if (deterministic_ && seconds > 0) virtualRealtime_ += seconds;
}

// The floor keeps the step positive; with a step of 0, NextFixedStep could return true forever.
void Clock::SetFixedDeltaTime(double seconds) {
  fixedDeltaTime_ = std::max(seconds, 0.0001);
}

void Clock::WaitForOutsideAnswers() {
  auto now = std::chrono::steady_clock::now();
  const auto due =
      lastFrameBegin_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(frameSeconds_));
  while (now < due && OutsideOperation::InFlight() > 0) {
    OutsideOperation::WaitForNone(due - now);
    now = std::chrono::steady_clock::now();
  }
  lastFrameBegin_ = now;
}

void Clock::BeginFrame() {
  if (deterministic_) {
    WaitForOutsideAnswers();
    virtualRealtime_ += frameSeconds_;
  }
  double now = RealtimeSinceStartup();
  // The first real-time frame has no predecessor to measure from, so it counts as one nominal
  // frame instead of including startup.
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
