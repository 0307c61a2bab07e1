// A button: onClick is raised when a press and release land on it while it is interactable
// (not when a drag of something else, such as a scroll view, took the press). Main thread only.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
 public:
  // Raised after the click, on the main thread.
  Event<> onClick;

  void OnPointerClick(PointerEventData& event) override;
  // What a click does, for scripted input: raises onClick when interactable.
  void Click();
};

}  // namespace engine::ui
