// Pointer events routed to UI elements. A component implements the handler interfaces it
// wants; the event system sends each event to the first object, from the one under the
// pointer up through its parents, that has a handler for it. Handlers run on the main thread
// during the event system's step at the start of the frame, before the components' updates.
#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  Vec2 position;                    // screen point now
  Vec2 pressPosition;               // where the pointer went down
  Vec2 delta;                       // since the last event
  Handle<GameObject> pointerPress;  // the object that took the press
  Handle<GameObject> pointerDrag;   // the object being dragged
  bool dragging = false;
  bool eligibleForClick = false;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
// Sent on release over the object that took the press, unless a drag moved something else.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};
// Mouse wheel over the object; delta.y > 0 scrolls up.
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& event) = 0;
};

}  // namespace engine::ui
