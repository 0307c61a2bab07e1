// The frame clock of one Engine: frame and fixed-step times, scaled game time and real time.
// In deterministic mode every frame lasts exactly frameSeconds of a virtual real clock, so
// tests and headless runs cover minutes of game in milliseconds. While an outside operation is
// in flight (engine::OutsideOperation: a web request, the network-time query, a stand-in SDK's
// answer) a deterministic frame starts no sooner than frameSeconds of real time after the last
// one, or as soon as nothing is in flight any more: game time never outruns an outside answer,
// so outcomes do not depend on the machine's speed. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  Clock(bool deterministic, double frameSeconds);

  // Starts a frame: measures (or, deterministic, assumes) its length and advances the times.
  // Deterministic: first waits while outside operations are in flight (see above).
  void BeginFrame();
  // Steps the fixed-time clock while it lags behind game time; returns false when caught up.
  bool NextFixedStep();
  void EndFixedSteps() { inFixedStep_ = false; }

  bool Deterministic() const { return deterministic_; }
  double FrameSeconds() const { return frameSeconds_; }
  double DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double Time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double UnscaledTime() const { return unscaledTime_; }
  double FixedTime() const { return fixedTime_; }
  double RealtimeSinceStartup() const;
  uint64_t FrameCount() const { return frameCount_; }
  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  double FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(double seconds);
  double MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds; }
  bool InFixedStep() const { return inFixedStep_; }

  // Deterministic mode only: moves the virtual real clock without a frame (e.g. a suspended
  // app). The next frame sees it as a long unscaled frame (capped by MaximumDeltaTime).
  void AdvanceRealtime(double seconds);

 private:
  void WaitForOutsideAnswers();

  bool deterministic_;
  double frameSeconds_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastFrameBegin_;  // real time of the last frame's start
  double virtualRealtime_ = 0.0;
  double lastFrameRealtime_ = 0.0;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double fixedDeltaTime_ = 0.02;
  double maximumDeltaTime_ = 1.0 / 3.0;
  double timeScale_ = 1.0;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
