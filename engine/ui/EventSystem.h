// The UI's pointer handling: the ray cast that finds every UI element under a screen point
// (nearest first: the element drawn last comes first), "is the pointer over UI", and the
// routing of the primary pointer's press, drag, release and click to the elements' handlers
// (PointerEvents.h). The engine feeds it the pointer once a frame, before the updates; tests
// may feed it by hand. Elements hit are those with a Graphic whose raycastTarget is set, that
// are active and enabled, not under a canvas group that blocks no ray casts, and inside any
// RectMask2D above them. Main thread only.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Graphic;

struct RaycastResult {
  Handle<GameObject> gameObject;
  Graphic* graphic = nullptr;  // valid for the frame of the cast
  int depth = 0;               // 0 is the nearest
};

// One frame of the primary pointer (the mouse or the first touch), in screen coordinates.
struct PointerSample {
  Vec2 position;
  bool pressed = false;   // went down this frame
  bool held = false;      // is down
  bool released = false;  // went up this frame
  float scrollY = 0.0f;   // wheel movement this frame
};

class EventSystem {
 public:
  static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
  // Over any UI element at the last pointer position the event system saw.
  static bool IsPointerOverGameObject();
  static bool IsPointerOverGameObject(Vec2 screenPoint);
  // Routes one frame of the pointer to the UI.
  static void Process(const PointerSample& sample);
  // Forgets the press and drag in progress (scene change, tests).
  static void Reset();
  // Pixels the pointer must move before a drag begins.
  static float DragThreshold();
  static void SetDragThreshold(float pixels);
  // The object that took the current press, or null.
  static GameObject* CurrentPress();
};

// The first object from the given one up through its parents with a component of type T.
template <class T>
T* FindHandlerUpwards(GameObject* object);

}  // namespace engine::ui

#include "engine/core/GameObject.h"

namespace engine::ui {
template <class T>
T* FindHandlerUpwards(GameObject* object) {
  for (GameObject* g = object; g; g = g->Parent()) {
    for (size_t i = 0; i < g->ComponentCount(); ++i) {
      Component* c = g->ComponentAt(i);
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* handler = dynamic_cast<T*>(c)) return handler;
    }
  }
  return nullptr;
}
}  // namespace engine::ui
