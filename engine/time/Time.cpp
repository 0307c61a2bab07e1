/*
 * Forwards each call to the clock of the current Engine, looked up anew every time, so nothing
 * here holds state. Without an Engine the setters do nothing. The float getters lose precision as
 * time grows: near 100000 s neighbouring floats lie about 0.008 s apart, which the double versions
 * avoid.
 */
#include "engine/time/Time.h"

#include "engine/app/Engine.h"

namespace engine {
namespace {
// Null without a current Engine, so callers must check before use.
Clock* C() {
  Engine* e = Engine::Current();
  return e ? &e->GetClock() : nullptr;
}
}  // namespace

float Time::DeltaTime() {
  return C() ? static_cast<float>(C()->DeltaTime()) : 0.f;
}
float Time::UnscaledDeltaTime() {
  return C() ? static_cast<float>(C()->UnscaledDeltaTime()) : 0.f;
}
float Time::TimeSinceStart() {
  return C() ? static_cast<float>(C()->Time()) : 0.f;
}
double Time::TimeAsDouble() {
  return C() ? C()->Time() : 0.0;
}
float Time::UnscaledTime() {
  return C() ? static_cast<float>(C()->UnscaledTime()) : 0.f;
}
float Time::RealtimeSinceStartup() {
  return C() ? static_cast<float>(C()->RealtimeSinceStartup()) : 0.f;
}
double Time::RealtimeSinceStartupAsDouble() {
  return C() ? C()->RealtimeSinceStartup() : 0.0;
}
float Time::TimeScale() {
  return C() ? static_cast<float>(C()->TimeScale()) : 0.f;
}
void Time::SetTimeScale(float scale) {
  if (C()) C()->SetTimeScale(scale);
}
float Time::FixedDeltaTime() {
  return C() ? static_cast<float>(C()->FixedDeltaTime()) : 0.f;
}
void Time::SetFixedDeltaTime(float seconds) {
  if (C()) C()->SetFixedDeltaTime(seconds);
}
uint64_t Time::FrameCount() {
  return C() ? C()->FrameCount() : 0;
}

}  // namespace engine
