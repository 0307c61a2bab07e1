/*
 * Keeps a value within its range and shows it through the anchors of the fill and the handle.
 * Setters and pointer input end in Set, which clamps, updates the visuals and raises the event
 * only for a real change. Pointer input first turns the screen point into a 0 to 1 fraction of the
 * area the handle or fill moves in.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
bool Horizontal(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
}  // namespace

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

float Slider::Clamp(float value) const {
  // The bounds may be given in either order, but std::clamp needs the lower one first.
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  value = std::clamp(value, lo, hi);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  const float clamped = Clamp(value);
  if (clamped == value_) {
    // The same value can still need new anchors, because its fraction depends on the range, which
    // may have just changed.
    UpdateVisuals();
    return;
  }
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(value_);
}

void Slider::SetValue(float value) {
  Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue_ == minValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const int axis = Horizontal(direction) ? 0 : 1;
  const bool reversed = Reversed(direction);
  auto setAxis = [axis](Vec2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 min = fill->anchorMin, max = fill->anchorMax;
    // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    setAxis(min, reversed ? 1.0f - t : 0.0f);
    setAxis(max, reversed ? 1.0f : t);
    // Read before the anchors change, since it is measured from them; restoring it keeps the
    // fill's offset.
    const Vec2 position = fill->AnchoredPosition();
    fill->anchorMin = min;
    fill->anchorMax = max;
    fill->SetAnchoredPosition(position);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 min = handle->anchorMin, max = handle->anchorMax;
    setAxis(min, reversed ? 1.0f - t : t);
    setAxis(max, reversed ? 1.0f - t : t);
    handle->anchorMin = min;
    handle->anchorMax = max;
    // The anchors alone carry the handle along the axis, so its offset there is cleared while the
    // other axis keeps its own.
    Vec2 position = handle->AnchoredPosition();
    setAxis(position, 0.0f);
    handle->SetAnchoredPosition(position);
  }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
  // The area the handle or the fill moves in (their parent), else the slider itself.
  const GameObject* area = GetGameObject();
  if (RectTransform* handle = handleRect.Get(); handle && handle->ParentRect()) {
    area = handle->GetGameObject()->Parent();
  } else if (RectTransform* fill = fillRect.Get(); fill && fill->ParentRect()) {
    area = fill->GetGameObject()->Parent();
  }
  const RectTransform* rect = RectTransform::Of(area);
  if (!rect) return;
  const render::Rect r = rect->LocalRect();
  const Vec2 local = ScreenToUiLocal(area, screenPoint);
  float t = Horizontal(direction) ? (local.x - r.x) / std::max(r.width, 1e-6f)
                                  : (local.y - r.y) / std::max(r.height, 1e-6f);
  t = std::clamp(t, 0.0f, 1.0f);
  // Measures from the direction's own start: a quarter of the way from the left is 0.75 for
  // RightToLeft.
  if (Reversed(direction)) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

}  // namespace engine::ui
