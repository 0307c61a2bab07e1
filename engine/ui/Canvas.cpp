/*
 * Walks a canvas's object tree depth first, handing matrix, alpha, interaction flags and clip from
 * parent to child, and calls back at each object. Draw lays the tree out and then draws through
 * WalkCanvas; the pointer ray cast uses the same walk, so both see the same matrices and clips.
 * Every walk first pins the canvas's rectangle to the screen. The free functions at the end reach
 * the same matrix for a single object by climbing its parents instead of descending from the root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"

namespace engine::ui {

using render::Affine2;
using render::Rect;

namespace {

Affine2 LocalMatrix(const Transform& t) {
  return Affine2::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
}

// A screen canvas fills the screen whatever was set on it.
void PinToScreen(GameObject* object) {
  RectTransform* rect = RectTransform::Of(object);
  if (!rect) rect = object->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = {static_cast<float>(Screen::kWidth), static_cast<float>(Screen::kHeight)};
  object->GetTransform().SetLocalPosition({0, 0});
}

Affine2 CanvasRootMatrix(const GameObject* object) {
  const Transform& t = object->GetTransform();
  // Local (0, 0) lands on the screen's centre, (540, 960), and the canvas's rotation and scale act
  // about that point.
  return Affine2::Translate(Screen::kWidth * 0.5f, Screen::kHeight * 0.5f) *
         Affine2::TRS({0, 0}, t.LocalRotation(), t.LocalScale());
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Top(), b.Top());
  // Rectangles that do not overlap get a zero size, not a negative one: x spans 0..10 and 20..30
  // give x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The node comes in by value with the parent's state and with toScreen already in this object's
// space, so changes made here reach the descendants but not the siblings.
void Walk(GameObject* object, UiNode node, const std::function<bool(const UiNode&)>& enter,
          const std::function<void(const UiNode&)>& leave) {
  node.object = object;
  // One pass over the components finds everything the walk needs of them.
  render::Renderable* drawables[8];
  // The array lives in this call's stack frame, which is why the span given to enter must not be
  // kept after the visit. It holds at most eight drawables.
  size_t drawableCount = 0;
  bool masked = false;
  for (size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* c = object->ComponentAt(i);
    if (auto* drawable = dynamic_cast<render::Renderable*>(c)) {
      // A nested canvas is a Renderable too, but this walk already visits its children; collecting
      // it would draw them a second time.
      if (c->IsActiveAndEnabled() && !drawable->DrawsSubtree() && drawableCount < 8) {
        drawables[drawableCount++] = drawable;
      }
    } else if (const auto* group = dynamic_cast<const CanvasGroup*>(c)) {
      // A group that ignores its parents replaces the inherited values. Otherwise they combine:
      // alpha 0.5 under 0.5 gives 0.25, and a false flag stays false further down until a group
      // ignores its parents.
      if (group->ignoreParentGroups) {
        node.alpha = group->alpha;
        node.interactable = group->interactable;
        node.blocksRaycasts = group->blocksRaycasts;
      } else {
        node.alpha *= group->alpha;
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
      }
    } else if (dynamic_cast<const RectMask2D*>(c)) {
      masked = true;
    }
  }
  if (masked) {
    if (const RectTransform* rect = RectTransform::Of(object)) {
      const Rect bounds = render::TransformedBounds(node.toScreen, rect->LocalRect());
      node.clip = node.clipped ? Intersect(node.clip, bounds) : bounds;
      node.clipped = true;
    }
  }
  node.drawables = {drawables, drawableCount};
  // A false result skips leave as well as the children, so enter must not refuse an object after
  // pushing state that leave would pop.
  if (!enter(node)) return;
  for (size_t i = 0; i < object->ChildCount(); ++i) {
    GameObject* child = object->Child(i);
    if (!child || !child->ActiveInHierarchy()) continue;
    UiNode childNode = node;
    childNode.toScreen = node.toScreen * LocalMatrix(child->GetTransform());
    Walk(child, childNode, enter, leave);
  }
  node.drawables = {};
  if (leave) leave(node);
}

}  // namespace

void Canvas::Awake() {
  PinToScreen(GetGameObject());
}

void WalkCanvas(const Canvas& canvas, const std::function<bool(const UiNode&)>& enter,
                const std::function<void(const UiNode&)>& leave) {
  GameObject* object = canvas.GetGameObject();
  if (!object || !object->ActiveInHierarchy()) return;
  PinToScreen(object);
  UiNode root;
  root.toScreen = CanvasRootMatrix(object);
  Walk(object, root, enter, leave);
}

void Canvas::Draw(render::RenderContext& context) {
  UpdateLayout();
  WalkCanvas(
      *this,
      [&](const UiNode& node) {
        // Checked before any push, since leave will not run for this node. The whole subtree goes,
        // including groups below that ignore their parents.
        if (node.alpha <= 0.0f) return false;
        // Pushed for every clipped node, not only the mask itself, and kept during its children;
        // leave sees the same flag and pops exactly once.
        if (node.clipped) context.PushClipRect(node.clip);
        if (!node.drawables.empty()) {
          context.PushTransform(node.toScreen);
          context.PushAlpha(node.alpha);
          for (render::Renderable* drawable : node.drawables) drawable->Draw(context);
          context.PopAlpha();
          context.PopTransform();
        }
        return true;
      },
      [&](const UiNode& node) {
        if (node.clipped) context.PopClipRect();
      });
}

void Canvas::UpdateLayout() {
  ApplyLayoutTree(GetGameObject());
}

Canvas* Canvas::RootOf(const GameObject* object) {
  Canvas* root = nullptr;
  for (const GameObject* g = object; g; g = g->Parent()) {
    // The climb goes on after a match, so a higher canvas replaces a lower one and disabled
    // canvases are passed over.
    if (auto* canvas = g->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
      root = canvas;
    }
  }
  return root;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) {
    if (canvas->IsActiveAndEnabled() && RootOf(canvas->GetGameObject()) == canvas) {
      roots.push_back(canvas);
    }
  }
  // Found in hierarchy order, so a stable sort leaves hierarchy order as the last key.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* l, const Canvas* r) {
    // When just one of the two is an overlay, l goes first only if r is the overlay, which puts
    // overlays last and therefore on top.
    if (l->IsOverlay() != r->IsOverlay()) return r->IsOverlay();
    if (l->SortingLayerIndex() != r->SortingLayerIndex()) {
      return l->SortingLayerIndex() < r->SortingLayerIndex();
    }
    return l->sortingOrder < r->sortingOrder;
  });
  return roots;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* canvas : RootCanvasesInDrawOrder()) canvas->UpdateLayout();
}

Affine2 UiLocalToScreen(const GameObject* object) {
  std::vector<const GameObject*> chain;
  const Canvas* root = Canvas::RootOf(object);
  for (const GameObject* g = object; g; g = g->Parent()) {
    // The root's own object stays out of the chain because CanvasRootMatrix supplies its part.
    // With no canvas the chain runs to the topmost parent and starts from the identity.
    if (root && g == root->GetGameObject()) break;
    chain.push_back(g);
  }
  Affine2 m = root ? CanvasRootMatrix(root->GetGameObject()) : Affine2::Identity();
  // The chain was gathered from the object upwards, so it is multiplied backwards: root, then
  // parent, then object.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    m = m * LocalMatrix((*it)->GetTransform());
  return m;
}

Vec2 ScreenToUiLocal(const GameObject* object, Vec2 screenPoint) {
  return UiLocalToScreen(object).Inverse().Apply(screenPoint);
}

bool RectContainsScreenPoint(const GameObject* object, Vec2 screenPoint) {
  const RectTransform* rect = RectTransform::Of(object);
  return rect && rect->LocalRect().Contains(ScreenToUiLocal(object, screenPoint));
}

}  // namespace engine::ui
