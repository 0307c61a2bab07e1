// The rectangle of a UI element, relative to its parent's rectangle: anchors (0..1 corners of
// the parent's rectangle the element is tied to), a pivot (the 0..1 point of the element that
// its position refers to), a size delta (the size beyond what the anchors span) and the anchored
// position (the pivot's offset from the anchors' reference point). The object's Transform holds
// the position: setting the anchored position moves the Transform, and reading it is derived
// from the Transform and the parent's rectangle, so tweens of the local position and of the
// anchored position agree. When the parent's rectangle changes (a layout, a resize), the
// layout pass moves the element with its anchors, keeping its anchored position. Main thread
// only; lives with its object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/render/Geometry.h"

namespace engine::ui {

class RectTransform : public Cloneable<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.0f, 100.0f};

  // The rectangle in the element's own local space (its pivot at the origin), y up.
  render::Rect LocalRect() const;
  Vec2 Size() const;  // LocalRect's width and height

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // Keeps the anchors and changes sizeDelta so that the size on that axis becomes the value.
  void SetSizeWithCurrentAnchors(int axis, float size);  // axis 0 horizontal, 1 vertical
  void SetSize(Vec2 size);
  // Anchors, pivot, position and size in one call (what UI code usually needs).
  void Set(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 newPivot, Vec2 anchoredPosition,
           Vec2 newSizeDelta);

  // The parent's RectTransform, or null at the top of a UI tree.
  RectTransform* ParentRect() const;
  // The parent's rectangle in the parent's local space (a screen-sized rectangle at the top).
  render::Rect ParentLocalRect() const;

  static RectTransform* Of(const GameObject* object);

  // Follows a change of the parent's rectangle since the position was last set (layout pass).
  void SyncToParent();

 private:
  Vec2 ReferencePoint() const;
  // The parent's RectTransform, looked up again only when the parent object changes.
  mutable const GameObject* cachedParent_ = nullptr;
  mutable Handle<RectTransform> cachedParentRect_;
  Vec2 appliedReference_;
  bool hasAppliedReference_ = false;
};

}  // namespace engine::ui
