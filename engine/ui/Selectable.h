// Base of the UI controls (buttons, toggles, sliders, dropdowns): whether the control is
// interactable (it and every canvas group above it), and the colour tint its target graphic
// shows for the normal, pressed and disabled states. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;  // the graphic the state tint applies to; default: own graphic
  ColorBlock colors;
  bool tintTarget = true;  // false: states change no colour

  // interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other)
      : Component(other),
        interactable(other.interactable),
        targetGraphic(other.targetGraphic),
        colors(other.colors),
        tintTarget(other.tintTarget) {}
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override { RefreshTint(); }
  void RefreshTint();

 private:
  bool pressed_ = false;
};

}  // namespace engine::ui
