/*
 * Measures UI objects and places them in two separate recursions. Measuring goes down the tree and
 * changes nothing: PreferredSizeOf asks an object's group, which measures its children through
 * LaidChildren, which calls PreferredSizeOf again. ApplyLayoutTree then settles an object's own
 * rectangle, lets its group place the children and descends, so each level starts from a finished
 * parent. No measurement is kept, so nested groups are measured again for the levels above them.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

struct Laid {
  RectTransform* rect;
  Vec2 preferred;
};

// Children keep their sibling order, which becomes the layout order. Skipped ones take neither
// space nor a spacing gap. The raw pointers are meant for use within one layout call.
std::vector<Laid> LaidChildren(const GameObject* object) {
  std::vector<Laid> out;
  for (size_t i = 0; i < object->ChildCount(); ++i) {
    GameObject* child = object->Child(i);
    if (!child || !child->ActiveInHierarchy()) continue;
    RectTransform* rect = RectTransform::Of(child);
    if (!rect) continue;
    if (const auto* element = child->GetComponent<LayoutElement>();
        element && element->ignoreLayout) {
      continue;
    }
    out.push_back({rect, PreferredSizeOf(child)});
  }
  return out;
}

// Fractions of free space before the block: 0 (start), 0.5, 1 (end), per axis, y from the top.
Vec2 AlignmentFractions(TextAnchor anchor) {
  // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so 5 % 3
  // = 2 gives x = 1 and 5 / 3 = 1 gives y = 0.5.
  const int index = static_cast<int>(anchor);
  return {(index % 3) * 0.5f, (index / 3) * 0.5f};
}

// Puts a child's top-left corner at (x, y) below the parent's top-left, with the given size.
void Place(RectTransform& child, float x, float y, float width, float height) {
  // With both anchors on one point they span nothing, so sizeDelta is the full size. They must be
  // set before SetAnchoredPosition, which measures from them.
  child.anchorMin = child.anchorMax = {0.0f, 1.0f};
  child.sizeDelta = {width, height};
  // y is negated because the rectangles have y up. For x = 10, y = 20, a 100 by 40 child and a
  // centred pivot, the anchored position is (60, -40).
  child.SetAnchoredPosition({x + child.pivot.x * width, -(y + (1.0f - child.pivot.y) * height)});
}

}  // namespace

Vec2 PreferredSizeOf(const GameObject* object) {
  Vec2 size{0, 0};
  if (const RectTransform* rect = RectTransform::Of(object)) size = rect->Size();
  if (const auto* group = object->GetComponent<LayoutGroup>()) {
    // A group takes precedence over a graphic on the same object, so a panel with a background is
    // sized by its children, not by the background.
    size = group->PreferredSize();
  } else if (const auto* graphic = object->GetComponent<Graphic>()) {
    const Vec2 wanted = graphic->PreferredSize();
    if (wanted.x >= 0) size.x = wanted.x;
    if (wanted.y >= 0) size.y = wanted.y;
  }
  if (const auto* element = object->GetComponent<LayoutElement>()) {
    if (element->preferredWidth >= 0) size.x = element->preferredWidth;
    if (element->preferredHeight >= 0) size.y = element->preferredHeight;
  }
  return size;
}

Vec2 StackLayoutGroup::PreferredSize() const {
  const auto children = LaidChildren(GetGameObject());
  float along = 0, across = 0;
  for (const Laid& c : children) {
    const Vec2 s =
        (vertical_ ? childControlHeight : childControlWidth) ? c.preferred : c.rect->Size();
    along += vertical_ ? s.y : s.x;
    across = std::max(across, vertical_ ? s.x : s.y);
  }
  // n children have n - 1 gaps. The check matters because size() is unsigned, and 0 - 1 would wrap
  // to a huge number.
  if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
  const float padAlong = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
  const float padAcross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
  return vertical_ ? Vec2{across + padAcross, along + padAlong}
                   : Vec2{along + padAlong, across + padAcross};
}

void StackLayoutGroup::Arrange() {
  const RectTransform* self = RectTransform::Of(GetGameObject());
  if (!self) return;
  auto children = LaidChildren(GetGameObject());
  if (children.empty()) return;
  const Vec2 size = self->Size();
  const float innerW = size.x - padding.left - padding.right;
  const float innerH = size.y - padding.top - padding.bottom;
  const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
  const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
  const bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  const bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  const float innerAlong = vertical_ ? innerH : innerW;
  const float innerAcross = vertical_ ? innerW : innerH;

  std::vector<Vec2> sizes;
  float total = spacing * static_cast<float>(children.size() - 1);
  for (const Laid& c : children) {
    Vec2 s = c.rect->Size();
    float& a = vertical_ ? s.y : s.x;
    float& b = vertical_ ? s.x : s.y;
    if (controlAlong) a = vertical_ ? c.preferred.y : c.preferred.x;
    // Expanding across the stack works only on a controlled axis; otherwise the child keeps its
    // size and is just aligned.
    if (controlAcross) b = expandAcross ? innerAcross : (vertical_ ? c.preferred.x : c.preferred.y);
    total += a;
    sizes.push_back(s);
  }
  float free = innerAlong - total;
  // An inner length of 300 with two children of 100 and spacing 20 leaves 80, so each grows by 40
  // to 140. Nothing is then left for the alignment to distribute.
  if (controlAlong && expandAlong && free > 0) {
    const float share = free / static_cast<float>(children.size());
    for (Vec2& s : sizes) (vertical_ ? s.y : s.x) += share;
    free = 0;
  }
  const Vec2 fraction = AlignmentFractions(childAlignment);
  // Children too long for the group start at the leading padding and run past the far end,
  // whatever the alignment.
  float cursor = std::max(free, 0.0f) * (vertical_ ? fraction.y : fraction.x);
  for (size_t i = 0; i < children.size(); ++i) {
    const Vec2 s = sizes[i];
    const float across = vertical_ ? s.x : s.y;
    const float crossOffset = (innerAcross - across) * (vertical_ ? fraction.x : fraction.y);
    if (vertical_) {
      Place(*children[i].rect, padding.left + crossOffset, padding.top + cursor, s.x, s.y);
      cursor += s.y + spacing;
    } else {
      Place(*children[i].rect, padding.left + cursor, padding.top + crossOffset, s.x, s.y);
      cursor += s.x + spacing;
    }
  }
}

int GridLayoutGroup::Columns(int childCount) const {
  if (fixedColumnCount > 0) return fixedColumnCount;
  const RectTransform* self = RectTransform::Of(GetGameObject());
  const float inner = (self ? self->Size().x : 0) - padding.left - padding.right;
  // n cells need n - 1 gaps, so one extra gap is added to the width before dividing: inner 320,
  // cells of 100 and spacing 10 give 330 / 110 = 3, an exact fit.
  const int fit = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
  // At least one column, since the callers divide by the result.
  return std::clamp(fit, 1, std::max(childCount, 1));
}

Vec2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(LaidChildren(GetGameObject()).size());
  const int columns = Columns(n);
  // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
  const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
  const int shownColumns = std::min(columns, n);
  return {padding.left + padding.right + shownColumns * cellSize.x +
              std::max(shownColumns - 1, 0) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y};
}

void GridLayoutGroup::Arrange() {
  const RectTransform* self = RectTransform::Of(GetGameObject());
  if (!self) return;
  auto children = LaidChildren(GetGameObject());
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const int columns = Columns(n);
  const int rows = (n + columns - 1) / columns;
  const Vec2 size = self->Size();
  const float blockW = std::min(columns, n) * cellSize.x + (std::min(columns, n) - 1) * spacing.x;
  const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  const Vec2 fraction = AlignmentFractions(childAlignment);
  // The block is aligned as a whole, so a short last row still starts at the block's left edge.
  const float x0 = padding.left + (size.x - padding.left - padding.right - blockW) * fraction.x;
  const float y0 = padding.top + (size.y - padding.top - padding.bottom - blockH) * fraction.y;
  for (int i = 0; i < n; ++i) {
    const int col = i % columns, row = i / columns;
    Place(*children[i].rect, x0 + col * (cellSize.x + spacing.x),
          y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

void ApplyLayoutTree(GameObject* object) {
  if (!object || !object->ActiveInHierarchy()) return;
  RectTransform* rect = nullptr;
  const ContentSizeFitter* fitter = nullptr;
  LayoutGroup* group = nullptr;
  for (size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* c = object->ComponentAt(i);
    if (!rect && (rect = dynamic_cast<RectTransform*>(c))) continue;
    if (!fitter && (fitter = dynamic_cast<const ContentSizeFitter*>(c))) continue;
    if (!group) group = dynamic_cast<LayoutGroup*>(c);
  }
  // Must come before the fitter: SetSizeWithCurrentAnchors records the current reference point as
  // applied, so a parent change not yet followed would be lost.
  if (rect) rect->SyncToParent();
  if (fitter) {
    if (rect) {
      const Vec2 wanted = PreferredSizeOf(object);
      if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize) {
        rect->SetSizeWithCurrentAnchors(0, wanted.x);
      }
      if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize) {
        rect->SetSizeWithCurrentAnchors(1, wanted.y);
      }
    }
  }
  // After the fitter, because Arrange divides up the size the fitter has just set.
  if (group && group->IsActiveAndEnabled()) group->Arrange();
  for (size_t i = 0; i < object->ChildCount(); ++i) ApplyLayoutTree(object->Child(i));
}

}  // namespace engine::ui
