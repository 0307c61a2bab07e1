// The root of a UI tree: a Canvas draws every visible element below it, parents before
// children, siblings in order, on the 1080x1920 screen (its rectangle is the whole screen,
// centred; its own position is ignored, its scale and rotation apply). Canvases sort among
// the other drawables by sorting layer and order; an overlay canvas is drawn over everything.
// A canvas below another canvas is drawn as part of the outer one. Before drawing and before
// ray casts the canvas lays out its tree (layout groups, content size fitters).
// CanvasGroup fades a subtree and can make it not interactable or transparent to ray casts;
// RectMask2D clips a subtree to its rectangle (scroll views). Main thread only.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderable.h"

namespace engine::ui {

enum class RenderMode : uint8_t {
  ScreenSpaceOverlay,  // over everything
  ScreenSpaceCamera,   // sorted with the world's drawables by layer and order
};

class Canvas : public Cloneable<Canvas>, public render::Renderable {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceCamera;

  render::RenderSpace Space() const override { return render::RenderSpace::Screen; }
  bool IsOverlay() const override { return renderMode == RenderMode::ScreenSpaceOverlay; }
  bool DrawsSubtree() const override { return true; }
  render::Affine2 DrawTransform(const render::Affine2&) const override {
    return render::Affine2::Identity();
  }
  void Draw(render::RenderContext& context) override;

  // The outermost active canvas above (or on) the object, or null.
  static Canvas* RootOf(const GameObject* object);
  // Root canvases that are active and enabled, in draw order (first drawn first).
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  // Lays out every active canvas now (positions read right after building a screen).
  static void ForceUpdateCanvases();
  void UpdateLayout();

 protected:
  void Awake() override;
};

class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

class RectMask2D : public Cloneable<RectMask2D> {};

// One UI object as a walk over a canvas sees it.
struct UiNode {
  GameObject* object = nullptr;
  render::Affine2 toScreen;  // the object's local space to screen coordinates
  float alpha = 1.0f;        // product of the canvas groups above
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;  // inside a RectMask2D
  render::Rect clip;     // the masks' intersection on the screen, when clipped
  // The object's enabled drawables (graphics and other Renderables, not canvases), valid
  // during the visit.
  std::span<render::Renderable* const> drawables;
};

// Depth-first over the active objects of a canvas's tree (the canvas's object first).
// enter returns false to skip the object's children; leave runs after its children.
void WalkCanvas(const Canvas& canvas, const std::function<bool(const UiNode&)>& enter,
                const std::function<void(const UiNode&)>& leave = {});

// The matrix from an object's local space to the screen, through the canvas above it.
render::Affine2 UiLocalToScreen(const GameObject* object);
// A screen point in the object's local space (pivot at the origin).
Vec2 ScreenToUiLocal(const GameObject* object, Vec2 screenPoint);
// True when the screen point falls inside the object's rectangle.
bool RectContainsScreenPoint(const GameObject* object, Vec2 screenPoint);

}  // namespace engine::ui
