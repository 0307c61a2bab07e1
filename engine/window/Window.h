// The desktop window: a resizable portrait (9:16) SDL window that shows the 1080x1920 screen
// scaled to fit, pumps SDL's events into the engine (the left mouse button is the first touch,
// touch-screen fingers are touches too, Escape is the back key, closing the window quits, focus and
// minimising reach the components) and presents each frame drawn by the scene renderer. When no
// display can be opened it logs why and the run goes on without a picture. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/app/Subsystem.h"
#include "engine/math/Vec2.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

namespace render {
class SdlRenderContext;
}

class Window final : public Subsystem {
 public:
  // Height of the window at start in desktop pixels; 0 fits it to the display.
  explicit Window(int initialHeight = 0);
  ~Window() override;

  const char* Name() const override { return "Window"; }
  void OnStart() override;
  void BeforeUpdate() override;
  void Render() override;
  void OnShutdown() override;

  bool IsOpen() const { return window_ != nullptr; }
  // A window point (desktop pixels from the top-left) as a screen point of the game.
  Vec2 WindowToScreen(int x, int y) const;

 private:
  void Close();
  int initialHeight_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<render::SdlRenderContext> context_;
  bool mouseHeld_ = false;
  // Touch-screen fingers beyond the first (which SDL also reports as the mouse), as touches
  // 1, 2, ... so that gestures such as the console's three fingers work.
  std::map<int64_t, int> fingers_;
};

}  // namespace engine
