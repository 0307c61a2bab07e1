/*
 * Collects pointer and key events into a per-frame picture that game code reads through the
 * getters. BeginFrame clears the one-frame states, then delivers held and scripted events through
 * the same feed functions that outside callers use. Between EndFrame and the next BeginFrame the
 * feed functions only queue, so each frame has to be bracketed by the two calls.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <set>

#include "engine/time/Time.h"

namespace engine {
namespace {

struct Finger {
  Touch touch;
  Vec2 lastFramePosition;
  // An ended finger stays in the list until the next BeginFrame, so readers get to see its Ended
  // phase.
  bool endedThisFrame = false;
  bool beganThisFrame = false;
  bool movedThisFrame = false;
};

struct State {
  std::vector<Finger> fingers;
  std::set<KeyCode> held, down, up;
  Vec2 mouse;
  bool mouseDown = false, mouseHeld = false, mouseUp = false;
  std::vector<Input::Scripted> script;
  bool frameOpen = false;               // between BeginFrame and EndFrame
  std::vector<Input::Scripted> queued;  // fed between frames: they belong to the next one
};

State& S() {
  static State* s = new State();
  return *s;
}

Finger* FindFinger(int id) {
  // Ended fingers are skipped, so an id that goes up and down again within one frame gets a second
  // entry beside the ended one.
  for (auto& f : S().fingers)
    if (f.touch.fingerId == id && !f.endedThisFrame) return &f;
  return nullptr;
}

}  // namespace

void Input::Reset() {
  S() = State();
}

void Input::BeginFrame() {
  State& s = S();
  std::erase_if(s.fingers, [](const Finger& f) { return f.endedThisFrame; });
  for (auto& f : s.fingers) {
    f.beganThisFrame = f.movedThisFrame = false;
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {};
    // The base for this frame's deltas.
    f.lastFramePosition = f.touch.position;
  }
  s.down.clear();
  s.up.clear();
  s.mouseDown = s.mouseUp = false;
  uint64_t frame = Time::FrameCount();
  std::vector<Scripted> due = std::move(s.queued);  // fed since the last frame, in order
  s.queued.clear();
  // Events of past frames are due as well: at frame 10, those for 8 and 10 are delivered and one
  // for 11 stays. They follow the queued events.
  std::erase_if(s.script, [&](const Scripted& e) {
    if (e.frame > frame) return false;
    due.push_back(e);
    return true;
  });
  // Has to be set before the loop, or Hold would queue every due event again instead of applying
  // it.
  s.frameOpen = true;
  for (const Scripted& e : due) {
    switch (e.kind) {
      case Scripted::Kind::Down:
        PointerDown(e.fingerId, e.position);
        break;
      case Scripted::Kind::Move:
        PointerMove(e.fingerId, e.position);
        break;
      case Scripted::Kind::Up:
        PointerUp(e.fingerId, e.position);
        break;
      case Scripted::Kind::KeyDown:
        KeyDown(e.key);
        break;
      case Scripted::Kind::KeyUp:
        KeyUp(e.key);
        break;
    }
  }
}

void Input::EndFrame() {
  S().frameOpen = false;
}

namespace {
// Between frames an event is held for the next BeginFrame, so its "this frame" states are
// seen by that frame's code.
bool Hold(Input::Scripted::Kind kind, int fingerId, Vec2 position, KeyCode key) {
  State& s = S();
  if (s.frameOpen) return false;
  // The frame number 0 is not read: queued events go out at the next BeginFrame whatever it says.
  s.queued.push_back({0, kind, fingerId, position, key});
  return true;
}
}  // namespace

void Input::Script(Scripted event) {
  auto& script = S().script;
  // Keeps the script sorted by frame. The upper bound puts a new event behind those of the same
  // frame, so they run in the order they were added.
  auto at = std::upper_bound(script.begin(), script.end(), event.frame,
                             [](uint64_t f, const Scripted& e) { return f < e.frame; });
  script.insert(at, event);
}

void Input::PointerDown(int fingerId, Vec2 position) {
  if (Hold(Scripted::Kind::Down, fingerId, position, {})) return;
  State& s = S();
  // A finger that is still down is lifted first, so one id never has two active entries. For
  // finger 0 this sets mouse up and mouse down in the same frame.
  if (FindFinger(fingerId)) PointerUp(fingerId, position);
  Finger f;
  f.touch = {fingerId, position, {}, TouchPhase::Began};
  f.lastFramePosition = position;
  f.beganThisFrame = true;
  s.fingers.push_back(f);
  if (fingerId == 0) {
    s.mouse = position;
    s.mouseDown = s.mouseHeld = true;
  }
}

void Input::PointerMove(int fingerId, Vec2 position) {
  if (Hold(Scripted::Kind::Move, fingerId, position, {})) return;
  State& s = S();
  // The mouse position follows even when no finger is down.
  if (fingerId == 0) s.mouse = position;
  Finger* f = FindFinger(fingerId);
  if (!f) return;
  f->touch.position = position;
  // Measured from the frame's start, not from the last event: moves from 10 to 12 and then 15 give
  // a delta of 5.
  f->touch.deltaPosition = position - f->lastFramePosition;
  f->movedThisFrame = true;
  // A finger that went down this frame stays Began, so its start is not hidden by a quick move.
  if (!f->beganThisFrame) f->touch.phase = TouchPhase::Moved;
}

void Input::PointerUp(int fingerId, Vec2 position) {
  if (Hold(Scripted::Kind::Up, fingerId, position, {})) return;
  State& s = S();
  Finger* f = FindFinger(fingerId);
  if (f) {
    f->touch.position = position;
    f->touch.deltaPosition = position - f->lastFramePosition;
    f->touch.phase = TouchPhase::Ended;
    f->endedThisFrame = true;
  }
  if (fingerId == 0) {
    s.mouse = position;
    // An up without a press before it does not count as a release.
    if (s.mouseHeld) s.mouseUp = true;
    s.mouseHeld = false;
  }
}

void Input::KeyDown(KeyCode key) {
  if (Hold(Scripted::Kind::KeyDown, 0, {}, key)) return;
  State& s = S();
  // Repeated downs of a held key are ignored, so key repeat does not look like new presses.
  if (s.held.insert(key).second) s.down.insert(key);
}

void Input::KeyUp(KeyCode key) {
  if (Hold(Scripted::Kind::KeyUp, 0, {}, key)) return;
  State& s = S();
  if (s.held.erase(key) || s.down.count(key)) s.up.insert(key);
}

int Input::TouchCount() {
  return static_cast<int>(S().fingers.size());
}

Touch Input::GetTouch(int index) {
  auto& f = S().fingers;
  return index >= 0 && index < static_cast<int>(f.size()) ? f[index].touch : Touch{};
}

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && S().mouseDown;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && S().mouseHeld;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && S().mouseUp;
}
Vec2 Input::MousePosition() {
  return S().mouse;
}
bool Input::GetKeyDown(KeyCode key) {
  return S().down.count(key) > 0;
}
void Input::UseKeyDown(KeyCode key) {
  // The key stays in the held set, so GetKey still reports it and a repeat cannot bring the press
  // back.
  S().down.erase(key);
}
bool Input::GetKey(KeyCode key) {
  return S().held.count(key) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
  return S().up.count(key) > 0;
}

}  // namespace engine
