/*
 * Each callback makes one change and skips it when the companion object or the canvas is missing.
 */
#include "game/screens/SmallComponents.h"

#include "engine/ui/Canvas.h"

void SpriteController::OnEnable() {
  if (auto* o = spriteObject.Get()) o->SetActive(true);
}

void SpriteController::OnDisable() {
  if (auto* o = spriteObject.Get()) o->SetActive(false);
}

void LayerChange::Start() {
  if (auto* canvas = GetComponent<engine::ui::Canvas>()) canvas->SetSortingLayerName(kLayer);
}
