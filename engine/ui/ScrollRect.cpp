/*
 * Scrolls by moving the content's Transform and computes the normalized position from the
 * content's and the view's rectangles instead of storing it. Drags, wheel steps and the glide
 * after a release go through MoveContent, which moves, clamps and then raises the event if the
 * normalized position changed. OnDrag builds up a velocity that LateUpdate spends once the drag
 * has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Geometry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

using render::Rect;

namespace {
// The content's rectangle in the viewport's space (content is its child).
Rect ContentBounds(const RectTransform& content) {
  // The pivot lies at p, so the scaled local rectangle is shifted by it; rotation is not taken
  // into account.
  const Rect r = content.LocalRect();
  const Vec2 p = content.GetTransform().LocalPosition();
  const Vec2 s = content.GetTransform().LocalScale();
  return {p.x + r.x * s.x, p.y + r.y * s.y, r.width * s.x, r.height * s.y};
}
}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  const RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return 0.0f;
  const Rect view = v->LocalRect(), bounds = ContentBounds(*c);
  const float viewStart = axis == 0 ? view.x : view.y;
  const float contentStart = axis == 0 ? bounds.x : bounds.y;
  const float hidden = axis == 0 ? bounds.width - view.width : bounds.height - view.height;
  // With nothing hidden there is no range to divide by, so the result is just one end or the
  // other.
  if (hidden <= 0.0f) return viewStart > contentStart ? 1.0f : 0.0f;
  // A view from -50 to 50 over content from -150 to 150 hides 200, and (-50 + 150) / 200 = 0.5.
  return (viewStart - contentStart) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float position) {
  RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return;
  const Rect view = v->LocalRect(), bounds = ContentBounds(*c);
  const float viewStart = axis == 0 ? view.x : view.y;
  const float contentStart = axis == 0 ? bounds.x : bounds.y;
  const float hidden =
      std::max(axis == 0 ? bounds.width - view.width : bounds.height - view.height, 0.0f);
  // Inverse of NormalizedOnAxis: at 1 the content starts a full hidden length before the view,
  // which brings their far ends together.
  const float wanted = viewStart - position * hidden;
  if (wanted == contentStart) return;
  Vec2 p = c->GetTransform().LocalPosition();
  (axis == 0 ? p.x : p.y) += wanted - contentStart;
  c->GetTransform().SetLocalPosition(p);
  onValueChanged.Raise(NormalizedPosition());
}

float ScrollRect::VerticalNormalizedPosition() const {
  return NormalizedOnAxis(1);
}
float ScrollRect::HorizontalNormalizedPosition() const {
  return NormalizedOnAxis(0);
}
void ScrollRect::SetVerticalNormalizedPosition(float position) {
  SetNormalizedOnAxis(1, position);
}
void ScrollRect::SetHorizontalNormalizedPosition(float position) {
  SetNormalizedOnAxis(0, position);
}

Vec2 ScrollRect::NormalizedPosition() const {
  return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  // Each axis that moves raises its own event, so the first one can still carry the old vertical
  // value.
  SetHorizontalNormalizedPosition(position.x);
  SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::Clamp() {
  RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return;
  const Rect view = v->LocalRect(), bounds = ContentBounds(*c);
  Vec2 p = c->GetTransform().LocalPosition();
  if (vertical) {
    // Content taller than the view stays over it; a shorter one sticks to the top.
    if (bounds.height > view.height) {
      // Since the content is larger than the view here, at most one of the two corrections
      // applies.
      if (bounds.y > view.y) p.y -= bounds.y - view.y;
      if (bounds.Top() < view.Top()) p.y += view.Top() - bounds.Top();
    } else {
      p.y += view.Top() - bounds.Top();
    }
  }
  if (horizontal) {
    if (bounds.width > view.width) {
      if (bounds.x > view.x) p.x -= bounds.x - view.x;
      if (bounds.Right() < view.Right()) p.x += view.Right() - bounds.Right();
    } else {
      p.x += view.x - bounds.x;
    }
  }
  c->GetTransform().SetLocalPosition(p);
}

void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vec2 before = NormalizedPosition();
  Vec2 p = c->GetTransform().LocalPosition();
  if (horizontal) p.x += delta.x;
  if (vertical) p.y += delta.y;
  c->GetTransform().SetLocalPosition(p);
  Clamp();
  // Compared after clamping, so pushing against an end raises nothing.
  const Vec2 after = NormalizedPosition();
  if (!(after == before)) onValueChanged.Raise(after);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = {0, 0};
}

void ScrollRect::OnDrag(PointerEventData& event) {
  const RectTransform* v = View();
  if (!v) return;
  // The pointer's movement in the viewport's own units.
  const render::Affine2 toLocal = UiLocalToScreen(v->GetGameObject()).Inverse();
  const Vec2 delta = toLocal.ApplyVector(event.delta);
  MoveContent(delta);
  const float dt = Time::UnscaledDeltaTime();
  // A velocity of 100 and a movement of 10 units in 0.02 s give 50 + 250 = 300.
  if (dt > 0) velocity_ = velocity_ * 0.5f + delta * (0.5f / dt);  // smoothed over frames
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
  if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  const float dt = Time::UnscaledDeltaTime();
  if (dt <= 0) return;
  const Vec2 before = NormalizedPosition();
  MoveContent(velocity_ * dt);
  // Raising the rate to dt makes the slowdown independent of the frame rate: two half-second steps
  // slow it as much as one full second.
  velocity_ = velocity_ * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  // At an end, or slow enough to look still, it stops.
  if (NormalizedPosition() == before || velocity_.Length() < 5.0f) velocity_ = {0, 0};
}

void ScrollRect::OnScroll(PointerEventData& event) {
  // Wheel up moves the content down, which uncovers what lies above.
  MoveContent({0.0f, -event.delta.y * scrollSensitivity});
}

}  // namespace engine::ui
