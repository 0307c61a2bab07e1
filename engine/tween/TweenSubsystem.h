// Advances every tween once a frame, after LateUpdate: scaled tweens by the frame's scaled
// time, real-time ones by its real length. Install it once per Engine (the runner and tests
// do); at shutdown every tween is dropped without callbacks. Main thread.
#pragma once

#include "engine/app/Subsystem.h"

namespace engine {

class Engine;

class TweenSubsystem final : public Subsystem {
 public:
  // Adds the subsystem unless the engine has one. Returns it.
  static TweenSubsystem* Install(Engine& engine);

  const char* Name() const override { return "Tweens"; }
  void AfterLateUpdate() override;
  void OnShutdown() override;
};

}  // namespace engine
