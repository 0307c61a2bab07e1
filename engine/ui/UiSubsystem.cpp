/*
 * Gathers the mouse state and the scroll collected since the last update into one sample per frame
 * and hands it to the event system.
 */
#include "engine/ui/UiSubsystem.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

namespace {
float pendingScroll = 0.0f;
}

void UiSubsystem::AddScroll(float steps) {
  pendingScroll += steps;
}

void UiSubsystem::BeforeUpdate() {
  PointerSample sample;
  sample.position = Input::MousePosition();
  sample.pressed = Input::GetMouseButtonDown(0);
  sample.held = Input::GetMouseButton(0);
  sample.released = Input::GetMouseButtonUp(0);
  sample.scrollY = pendingScroll;
  // Cleared once copied, so each scroll step reaches the UI in one frame only.
  pendingScroll = 0.0f;
  EventSystem::Process(sample);
}

void UiSubsystem::OnShutdown() {
  EventSystem::Reset();
}

}  // namespace engine::ui
