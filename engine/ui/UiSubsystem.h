// Feeds the primary pointer (the mouse or the first touch) to the UI's event system once a
// frame, before the components' updates, so button clicks and slider drags happen in the frame
// of the input. Headless runs have it too: scripted input reaches the UI the same way.
// Main thread only.
#pragma once

#include "engine/app/Subsystem.h"

namespace engine::ui {

class UiSubsystem final : public Subsystem {
 public:
  const char* Name() const override { return "UI"; }
  void BeforeUpdate() override;
  void OnShutdown() override;

  // Mouse-wheel movement for this frame (the window adds it while pumping events).
  static void AddScroll(float steps);
};

}  // namespace engine::ui
