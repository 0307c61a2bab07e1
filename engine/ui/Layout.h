// Automatic layout of UI children: vertical and horizontal stacks, grids, and content size
// fitters that size an element to what its children or its text need (list rows made from a
// template under a scroll view's content). Layout runs before each draw and each ray cast, top
// down; Canvas::ForceUpdateCanvases runs it at once. A layout group drives its children's
// anchors (top-left), positions and, where it controls them, sizes: tweens of a laid-out child's
// position are overwritten. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace engine::ui {

// Where a block of content sits in its box (also a text's alignment).
enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Insets in the order left, right, top, bottom.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Overrides what a layout group reads of one child. Negative values mean "no preference".
class LayoutElement : public Cloneable<LayoutElement> {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The size the group needs for its children (padding included).
  virtual Vec2 PreferredSize() const = 0;
  // Places the children inside the group's rectangle.
  virtual void Arrange() = 0;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;
};

// Children in a row (horizontal) or a column from the top (vertical).
class StackLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;  // set children's widths (else they keep theirs)
  bool childControlHeight = false;
  bool childForceExpandWidth = false;  // controlled children share the free space
  bool childForceExpandHeight = false;

  Vec2 PreferredSize() const override;
  void Arrange() override;

 protected:
  explicit StackLayoutGroup(bool vertical) : vertical_(vertical) {}
  StackLayoutGroup(const StackLayoutGroup&) = default;

 private:
  bool vertical_;
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, StackLayoutGroup> {
 public:
  VerticalLayoutGroup() : Cloneable(true) {}
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, StackLayoutGroup> {
 public:
  HorizontalLayoutGroup() : Cloneable(false) {}
};

// Cells of one size, filled row by row from the top left.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
 public:
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f, 0.0f};
  int fixedColumnCount = 0;  // 0: as many columns as fit the width

  Vec2 PreferredSize() const override;
  void Arrange() override;

 private:
  int Columns(int childCount) const;
};

class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
 public:
  enum class FitMode : uint8_t { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

// What a layout wants of the object: its LayoutElement, layout group, graphic or current size.
Vec2 PreferredSizeOf(const GameObject* object);
// Fitters and groups of the object's tree, top down.
void ApplyLayoutTree(GameObject* root);

}  // namespace engine::ui
