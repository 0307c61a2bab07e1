/*
 * Passes each frame's scaled and real lengths to the tween manager and empties it at shutdown.
 */
#include "engine/tween/TweenSubsystem.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {

// A repeated call returns the existing subsystem, so tweens are not advanced twice a frame.
TweenSubsystem* TweenSubsystem::Install(Engine& engine) {
  if (auto* existing = engine.GetSubsystem<TweenSubsystem>()) return existing;
  return engine.AddSubsystem(std::make_unique<TweenSubsystem>());
}

void TweenSubsystem::AfterLateUpdate() {
  Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenSubsystem::OnShutdown() {
  Tweens::Clear();
}

}  // namespace engine
