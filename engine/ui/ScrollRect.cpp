#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Geometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

using render::Rect;

namespace {
// The content's rectangle in the viewport's space (content is its child).
Rect ContentBounds(const RectTransform& content) {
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

float ScrollRect::VerticalNormalizedPosition() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return 0.0f;
  const Rect view = v->LocalRect(), bounds = ContentBounds(*c);
  const float hidden = bounds.height - view.height;
  if (hidden <= 0.0f) return view.y > bounds.y ? 1.0f : 0.0f;
  return (view.y - bounds.y) / hidden;
}

float ScrollRect::HorizontalNormalizedPosition() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return 0.0f;
  const Rect view = v->LocalRect(), bounds = ContentBounds(*c);
  const float hidden = bounds.width - view.width;
  if (hidden <= 0.0f) return view.x > bounds.x ? 1.0f : 0.0f;
  return (view.x - bounds.x) / hidden;
}

Vec2 ScrollRect::NormalizedPosition() const {
  return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return;
  const Rect view = v->LocalRect(), bounds = ContentBounds(*c);
  const float hidden = std::max(bounds.height - view.height, 0.0f);
  const float wantedBottom = view.y - position * hidden;
  Vec2 p = c->GetTransform().LocalPosition();
  if (wantedBottom == bounds.y) return;
  p.y += wantedBottom - bounds.y;
  c->GetTransform().SetLocalPosition(p);
  onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
  RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return;
  const Rect view = v->LocalRect(), bounds = ContentBounds(*c);
  const float hidden = std::max(bounds.width - view.width, 0.0f);
  const float wantedLeft = view.x - position * hidden;
  Vec2 p = c->GetTransform().LocalPosition();
  if (wantedLeft == bounds.x) return;
  p.x += wantedLeft - bounds.x;
  c->GetTransform().SetLocalPosition(p);
  onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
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
  const Vec2 after = NormalizedPosition();
  if (!(after == before)) onValueChanged.Raise(after);
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& event) {
  const RectTransform* v = View();
  if (!v) return;
  // The pointer's movement in the viewport's own units.
  const render::Affine2 toLocal = UiLocalToScreen(v->GetGameObject()).Inverse();
  MoveContent(toLocal.ApplyVector(event.delta));
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

void ScrollRect::OnScroll(PointerEventData& event) {
  MoveContent({0.0f, -event.delta.y * scrollSensitivity});
}

}  // namespace engine::ui
