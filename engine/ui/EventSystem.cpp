/*
 * Turns one pointer sample per frame into handler calls on UI elements. Process lays out the
 * canvases, then deals with wheel, press, drag and release in that order, so a press and release
 * in one sample can still make a click. Targets come from the first hit of RaycastAll, and the
 * handler is then sought from that object up through its parents. One static State carries the
 * press and drag between frames; Reset clears it but keeps the drag threshold.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

struct State {
  PointerEventData event;
  bool pressing = false;
  // Far outside the screen, so before the first sample the pointer does not count as over the UI.
  Vec2 lastPosition{-1e9f, -1e9f};
  Handle<GameObject> dragCandidate;
  float dragThreshold = 10.0f;
};

State& S() {
  static State state;
  return state;
}

template <class T>
GameObject* HandlerObject(GameObject* from) {
  T* handler = FindHandlerUpwards<T>(from);
  // The handler interfaces are not Components themselves, so the object is reached by a cast
  // across to the Component side, which exists because the search only looks at components.
  return handler ? dynamic_cast<Component*>(handler)->GetGameObject() : nullptr;
}

template <class T, class Call>
void Send(GameObject* object, Call&& call) {
  if (!object) return;
  // The search climbs again from the object, so the call can land on a parent when the object has
  // no T of its own.
  if (T* handler = FindHandlerUpwards<T>(object)) call(*handler);
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 point) {
  struct Hit {
    RaycastResult result;
    size_t canvas;
    int visit;
  };
  std::vector<Hit> hits;
  const auto canvases = Canvas::RootCanvasesInDrawOrder();
  for (size_t ci = 0; ci < canvases.size(); ++ci) {
    int visit = 0;
    WalkCanvas(*canvases[ci], [&](const UiNode& node) {
      ++visit;
      // Misses still return true: a child may lie outside its parent's rectangle, and a group
      // below that ignores its parents may accept ray casts again.
      if (!node.blocksRaycasts) return true;
      if (node.clipped && !node.clip.Contains(point)) return true;
      const RectTransform* rect = RectTransform::Of(node.object);
      if (!rect) return true;
      for (Graphic* graphic : node.object->GetComponents<Graphic>()) {
        if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
        if (rect->LocalRect().Contains(node.toScreen.Inverse().Apply(point))) {
          hits.push_back({{node.object->GetHandle(), graphic, 0}, ci, visit});
          // One hit per object is enough, however many graphics it carries.
          break;
        }
      }
      return true;
    });
  }
  // Later canvases and later visits are drawn on top, so both keys sort downwards: canvas 1 visit
  // 3, canvas 1 visit 2, then canvas 0 visit 9.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& l, const Hit& r) {
    if (l.canvas != r.canvas) return l.canvas > r.canvas;
    return l.visit > r.visit;
  });
  std::vector<RaycastResult> out;
  out.reserve(hits.size());
  for (size_t i = 0; i < hits.size(); ++i) {
    hits[i].result.depth = static_cast<int>(i);
    out.push_back(hits[i].result);
  }
  return out;
}

bool EventSystem::IsPointerOverGameObject(Vec2 point) {
  return !RaycastAll(point).empty();
}

bool EventSystem::IsPointerOverGameObject() {
  return IsPointerOverGameObject(S().lastPosition);
}

float EventSystem::DragThreshold() {
  return S().dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels) {
  S().dragThreshold = std::max(0.0f, pixels);
}

GameObject* EventSystem::CurrentPress() {
  return S().pressing ? S().event.pointerPress.Get() : nullptr;
}

void EventSystem::Reset() {
  State& s = S();
  const float threshold = s.dragThreshold;
  s = State{};
  s.dragThreshold = threshold;
}

void EventSystem::Process(const PointerSample& sample) {
  State& s = S();
  Canvas::ForceUpdateCanvases();
  PointerEventData& e = s.event;
  // Must be computed before position is overwritten, as it is the step from the previous sample.
  e.delta = s.pressing ? sample.position - e.position : Vec2{};
  e.position = sample.position;
  s.lastPosition = sample.position;

  if (sample.scrollY != 0.0f) {
    const auto hits = RaycastAll(sample.position);
    if (!hits.empty()) {
      // A copy, so the wheel amount does not replace the pointer's movement in the shared event,
      // which the drag code below reads.
      PointerEventData wheel = e;
      wheel.delta = {0, sample.scrollY};
      Send<IScrollHandler>(hits.front().gameObject.Get(),
                           [&](IScrollHandler& h) { h.OnScroll(wheel); });
    }
  }

  if (sample.pressed) {
    const auto hits = RaycastAll(sample.position);
    GameObject* target = hits.empty() ? nullptr : hits.front().gameObject.Get();
    e = PointerEventData{};
    e.position = e.pressPosition = sample.position;
    s.pressing = true;
    GameObject* press = HandlerObject<IPointerDownHandler>(target);
    // An object with only a click handler must also take the press, since the release compares the
    // click target with it. A down handler is preferred even if a click handler sits nearer.
    if (!press) press = HandlerObject<IPointerClickHandler>(target);
    e.pointerPress = press;
    e.eligibleForClick = press != nullptr;
    // Sought separately from the press, so a button inside a scroll view can take the press while
    // the scroll view is the one to drag.
    s.dragCandidate = HandlerObject<IDragHandler>(target);
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  }

  if (s.pressing && (sample.held || sample.released)) {
    GameObject* drag = s.dragCandidate.Get();
    const Vec2 moved = e.position - e.pressPosition;
    // The distance is measured from the press point, not per frame: with a threshold of 10, a
    // total move of (6, 8) is exactly 10 and starts the drag.
    if (drag && !e.dragging && std::hypot(moved.x, moved.y) >= s.dragThreshold) {
      e.dragging = true;
      e.pointerDrag = drag;
      // Dragging something else (a scroll view under a button) cancels the button's click.
      if (e.pointerPress.Get() != drag) {
        Send<IPointerUpHandler>(e.pointerPress.Get(),
                                [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.pointerPress = nullptr;
        e.eligibleForClick = false;
      }
      Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    // Also runs in the frame that began the drag, so OnBeginDrag can be followed at once by
    // OnDrag. A resting pointer sends nothing.
    if (e.dragging && (e.delta.x != 0 || e.delta.y != 0)) {
      Send<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
  }

  if (s.pressing && sample.released) {
    GameObject* press = e.pointerPress.Get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (press && e.eligibleForClick) {
      // Cast again because the pointer may have moved since the press; the click counts only if
      // the element now nearest leads to the same object.
      const auto hits = RaycastAll(sample.position);
      GameObject* under = hits.empty() ? nullptr : hits.front().gameObject.Get();
      if (HandlerObject<IPointerClickHandler>(under) == press) {
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
      }
    }
    if (e.dragging) {
      Send<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    // Cleared after the handlers have run, so CurrentPress and the event still describe the press
    // while they execute.
    s.pressing = false;
    e.dragging = false;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    s.dragCandidate = nullptr;
  }
}

}  // namespace engine::ui
