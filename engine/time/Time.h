// Read-only view of the current Engine's clock for game code, in seconds (Unity-style names in
// C++ form). Without an Engine every value is 0. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime();          // scaled; FixedDeltaTime inside FixedUpdate
  static float UnscaledDeltaTime();  // real length of the frame
  static float TimeSinceStart();     // scaled game time at the start of the frame ("time")
  static double TimeAsDouble();
  static float UnscaledTime();
  static float RealtimeSinceStartup();  // real (or virtual, deterministic) time, now
  static double RealtimeSinceStartupAsDouble();
  static float TimeScale();
  static void SetTimeScale(float scale);  // 0 freezes scaled time, fixed steps and scaled waits
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static uint64_t FrameCount();  // frames begun so far; 1 in the first frame
};

}  // namespace engine
