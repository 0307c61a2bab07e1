/*
 * Tracks whether a control is pressed and picks its graphic's tint from that and from
 * IsInteractable. The tint is recomputed from scratch on each refresh, with disabled taking
 * precedence over pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const GameObject* g = GetGameObject(); g; g = g->Parent()) {
    if (const auto* group = g->GetComponent<CanvasGroup>()) {
      // A group's own flag is tested before ignoreParentGroups, so a group can cut off its
      // ancestors but not its own veto.
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) break;
    }
  }
  return true;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  RefreshTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
  pressed_ = IsInteractable();
  RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* graphic = targetGraphic.Get();
  if (!graphic || !tintTarget) return;
  if (!IsInteractable()) {
    graphic->SetStateTint(colors.disabledColor);
  } else if (pressed_) {
    graphic->SetStateTint(colors.pressedColor);
  } else {
    graphic->SetStateTint(colors.normalColor);
  }
}

}  // namespace engine::ui
