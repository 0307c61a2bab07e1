/*
 * Draws an element by passing its local rectangle and tinted colour to DrawGraphic; without a
 * RectTransform nothing is drawn.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const {
  return GetComponent<RectTransform>();
}

void Graphic::Draw(render::RenderContext& context) {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return;
  DrawGraphic(context, rect->LocalRect(), color * stateTint_);
}

}  // namespace engine::ui
