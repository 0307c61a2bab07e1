// The player's input for the current frame: touches (the mouse is touch 0), the back key and
// keyboard keys, as game code reads them, plus the feed through which the window layer's event
// pump (Subsystem::BeforeUpdate) or a test script delivers events. Events fed between frames
// or during BeforeUpdate count for the current frame. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Key codes the game uses; the window layer maps its own codes onto these.
enum class KeyCode : int32_t {
  None = 0,
  Escape = 27,  // the back key
  Space = 32,
  Return = 13,
  Backspace = 8,
  Tab = 9,
  Alpha0 = '0',
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 'a',
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  UpArrow = 273,
  DownArrow,
  RightArrow,
  LeftArrow,
  F1 = 282,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  LeftShift = 304,
  RightShift,
  LeftControl,
  RightControl,
};

class Input {
 public:
  // Reading (game code).
  static int TouchCount();
  static Touch GetTouch(int index);            // a default Touch for a bad index
  static bool GetMouseButtonDown(int button);  // button 0 is touch 0
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 MousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool BackKeyDown() { return GetKeyDown(KeyCode::Escape); }
  // Takes this frame's press of the key for the caller: later readers in the frame no longer
  // see it go down (an overlay that closed on Escape keeps the game from seeing the back key).
  static void UseKeyDown(KeyCode key);

  // Feeding (window layer, tests). Finger 0 is the mouse / first touch.
  static void PointerDown(int fingerId, Vec2 position);
  static void PointerMove(int fingerId, Vec2 position);
  static void PointerUp(int fingerId, Vec2 position);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  static void KeyPress(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
  }  // down and up in one frame

  // Scripted input for tests: each event is fed at the start of its frame (Time::FrameCount).
  struct Scripted {
    uint64_t frame;
    enum class Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    int fingerId;
    Vec2 position;
    KeyCode key;
  };
  static void Script(Scripted event);

  // Frame loop: turns last frame's Began/Ended into Stationary/removed, applies scripted events.
  static void BeginFrame();
  static void EndFrame();
  static void Reset();
};

}  // namespace engine
