/*
 * Derives a rectangle's size and reference point on demand from its anchors, pivot, sizeDelta and
 * the parent's rectangle. The parent's size is derived the same way, up the tree to the screen.
 * Because the position itself lives in the Transform, the reference point last used is remembered,
 * and SyncToParent compares against it to follow a parent that has changed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/window/Screen.h"

namespace engine::ui {

namespace {
Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

RectTransform* RectTransform::Of(const GameObject* object) {
  return object ? object->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::ParentRect() const {
  GameObject* self = GetGameObject();
  const GameObject* parent = self ? self->Parent() : nullptr;
  if (!parent) return nullptr;
  RectTransform* cached = cachedParentRect_.Get();
  // An empty handle repeats the lookup, so a parent that gains a RectTransform later is still
  // found.
  if (parent != cachedParent_ || !cached) {
    cached = Of(parent);
    cachedParent_ = parent;
    cachedParentRect_ = cached;
  }
  return cached;
}

render::Rect RectTransform::ParentLocalRect() const {
  if (RectTransform* parent = ParentRect()) return parent->LocalRect();
  // At the top of a tree the parent is the screen, centred like a canvas.
  return {-Screen::kWidth * 0.5f, -Screen::kHeight * 0.5f, static_cast<float>(Screen::kWidth),
          static_cast<float>(Screen::kHeight)};
}

Vec2 RectTransform::Size() const {
  const render::Rect parent = ParentLocalRect();
  // Anchors from 0 to 1 in a parent 300 wide with sizeDelta.x = -20 give a width of 280.
  return {sizeDelta.x + (anchorMax.x - anchorMin.x) * parent.width,
          sizeDelta.y + (anchorMax.y - anchorMin.y) * parent.height};
}

render::Rect RectTransform::LocalRect() const {
  const Vec2 size = Size();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::ReferencePoint() const {
  const render::Rect parent = ParentLocalRect();
  const Vec2 t = Lerp(anchorMin, anchorMax, pivot);
  return {parent.x + parent.width * t.x, parent.y + parent.height * t.y};
}

Vec2 RectTransform::AnchoredPosition() const {
  return GetTransform().LocalPosition() - ReferencePoint();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  const Vec2 reference = ReferencePoint();
  GetTransform().SetLocalPosition(reference + position);
  appliedReference_ = reference;
  hasAppliedReference_ = true;
}

void RectTransform::SyncToParent() {
  const Vec2 reference = ReferencePoint();
  // The first call only records the reference. Later, a reference that went from 50 to 80 shifts
  // the local position by 30, so the anchored position stays the same.
  if (hasAppliedReference_ && !(reference == appliedReference_)) {
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + reference - appliedReference_);
  }
  appliedReference_ = reference;
  hasAppliedReference_ = true;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const render::Rect parent = ParentLocalRect();
  const Vec2 anchored = AnchoredPosition();
  if (axis == 0) {
    // Size() solved for sizeDelta: a width of 200 with anchors spanning a parent 300 wide needs
    // -100.
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.width;
  } else {
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.height;
  }
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSize(Vec2 size) {
  SetSizeWithCurrentAnchors(0, size.x);
  SetSizeWithCurrentAnchors(1, size.y);
}

void RectTransform::Set(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 newPivot, Vec2 anchoredPosition,
                        Vec2 newSizeDelta) {
  // The reference point depends on the anchors and the pivot, so the position has to be applied
  // after them.
  anchorMin = newAnchorMin;
  anchorMax = newAnchorMax;
  pivot = newPivot;
  sizeDelta = newSizeDelta;
  SetAnchoredPosition(anchoredPosition);
}

}  // namespace engine::ui
