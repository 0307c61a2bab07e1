// A scroll view: dragging (or the mouse wheel) moves the content inside the viewport, clamped
// so that the content never leaves it; released, it glides on and slows down (inertia); the
// normalized position is 0 at the bottom (left) and 1 at the top (right). The viewport clips its
// children when it carries a RectMask2D (the UI factory adds one). onValueChanged is raised after
// every move with the normalized position. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Cloneable<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Handle<RectTransform> content;   // a child of the viewport
  Handle<RectTransform> viewport;  // null: this object's rectangle
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 60.0f;  // pixels per wheel step
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  Event<Vec2> onValueChanged;

  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  float NormalizedOnAxis(int axis) const;  // 0 horizontal, 1 vertical
  void SetNormalizedOnAxis(int axis, float position);
  void MoveContent(Vec2 delta);  // in the viewport's units
  void Clamp();
  Vec2 velocity_{0, 0};  // viewport units per second
  bool dragging_ = false;
};

}  // namespace engine::ui
