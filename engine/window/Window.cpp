/*
 * Opens an SDL window, feeds its events to the engine and draws the scenes into it. OnStart
 * creates the window, the renderer and the drawing context in that order; BeforeUpdate then drains
 * the event queue, and Render draws and presents. Pointer positions pass through WindowToScreen,
 * so input reaches the game in its own screen units. If opening fails, the null pointers make the
 * later calls return early.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/ui/UiSubsystem.h"
#include "engine/window/Screen.h"

namespace engine {

namespace {

// Turns an SDL key into the engine's key code. Keys outside the ranges and cases below give None,
// which BeforeUpdate does not pass on.
KeyCode MapKey(SDL_Keycode key) {
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
    // The cast relies on KeyCode giving letters and digits the same values as SDL, which uses
    // their ASCII codes.
    return static_cast<KeyCode>(key);
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    // Works by offset, as SDL numbers F1 to F12 in a row: F5 is 4 past F1 on both sides.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  }
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    default:
      return KeyCode::None;
  }
}

}  // namespace

Window::Window(int initialHeight) : initialHeight_(initialHeight) {}

Window::~Window() {
  Close();
}

void Window::OnStart() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Window: no display (") + SDL_GetError() +
               "); running without a picture. Use --headless to silence this.");
    return;
  }
  int height = initialHeight_;
  if (height <= 0) {
    SDL_Rect usable{0, 0, 0, 0};
    // Takes 88% of the display's usable height, or 960 when SDL cannot tell: 1040 usable pixels
    // give 915. The clamp below applies only to this computed height, not to one the caller asked
    // for.
    height = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? usable.h * 88 / 100 : 960;
    height = std::clamp(height, 480, Screen::kHeight);
  }
  // Keeps the 9:16 shape in whole pixels, rounding down: a height of 960 gives 540, and 915 gives
  // 514.
  const int width = height * Screen::kWidth / Screen::kHeight;
  const std::string title = Application::ProductName();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to software drawing when no accelerated renderer can be made.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Error(std::string("Window: cannot draw into the window: ") + SDL_GetError());
    // Takes the window down again, so that IsOpen is false and no empty window stays on the
    // desktop.
    Close();
    return;
  }
  context_ = std::make_unique<render::SdlRenderContext>(renderer_);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  Log::Plain("Window: " + std::to_string(width) + "x" + std::to_string(height) + " on " +
             SDL_GetCurrentVideoDriver() + ", drawing with " + (info.name ? info.name : "?"));
}

// Undoes the fit of the game screen into the window. In a 540x960 window with a 1080x1920 output,
// the point (270, 240) becomes output pixel (540, 480); the scale is 1 and there are no margins,
// so the result is (540, 1440) with y counted from the bottom.
Vec2 Window::WindowToScreen(int x, int y) const {
  if (!window_ || !renderer_) return {};
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // Mouse events come in window units; the picture is laid out in output pixels.
  const float px = static_cast<float>(x) * ow / std::max(ww, 1);
  const float py = static_cast<float>(y) * oh / std::max(wh, 1);
  // The smaller ratio fits the whole screen. An 800x960 output gives a scale of 0.5 and side
  // margins of 130 pixels; a point in a margin maps outside the screen, so x = 0 becomes -260.
  const float scale =
      std::min(static_cast<float>(ow) / Screen::kWidth, static_cast<float>(oh) / Screen::kHeight);
  const float left = std::floor((ow - Screen::kWidth * scale) * 0.5f);
  const float top = std::floor((oh - Screen::kHeight * scale) * 0.5f);
  return {(px - left) / scale, Screen::kHeight - (py - top) / scale};
}

void Window::BeforeUpdate() {
  if (!window_) return;
  Engine* engine = Engine::Current();
  SDL_Event e;
  // Drains the whole queue each frame, also after a quit event, so input does not lag behind.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (engine) engine->Quit();
        break;
      case SDL_WINDOWEVENT:
        if (!engine) break;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine->SetFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine->SetFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine->SetPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine->SetPaused(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseHeld_ = true;
          Input::PointerDown(0, WindowToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so PointerUp for touch 0 has its
        // PointerDown.
        if (e.button.button == SDL_BUTTON_LEFT && mouseHeld_) {
          mouseHeld_ = false;
          Input::PointerUp(0, WindowToScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        Input::PointerMove(0, WindowToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // SDL gives finger positions as fractions of the window, so they are first scaled to
        // window units: 0.5 of a width of 540 is 270.
        const Vec2 at =
            WindowToScreen(static_cast<int>(e.tfinger.x * w), static_cast<int>(e.tfinger.y * h));
        const int64_t key = static_cast<int64_t>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
          int id = 1;
          // Takes one more than the highest id in use, starting at 1 because 0 is the mouse. With
          // 1 and 2 down and 1 lifted, the next finger gets 3, so no two held fingers share an id.
          for (const auto& [k, used] : fingers_) id = std::max(id, used + 1);
          fingers_[key] = id;
          Input::PointerDown(id, at);
        } else if (auto it = fingers_.find(key); it != fingers_.end()) {
          if (e.type == SDL_FINGERMOTION) {
            Input::PointerMove(it->second, at);
          } else {
            Input::PointerUp(it->second, at);
            fingers_.erase(it);
          }
        }
        break;
      }
      case SDL_MOUSEWHEEL:
        ui::UiSubsystem::AddScroll(static_cast<float>(e.wheel.y));
        break;
      case SDL_KEYDOWN:
        // SDL repeats the key-down event while a key is held; only the first one is passed on.
        if (!e.key.repeat) {
          if (KeyCode key = MapKey(e.key.keysym.sym); key != KeyCode::None) Input::KeyDown(key);
        }
        break;
      case SDL_KEYUP:
        if (KeyCode key = MapKey(e.key.keysym.sym); key != KeyCode::None) Input::KeyUp(key);
        break;
      default:
        break;
    }
  }
}

void Window::Render() {
  if (!renderer_ || !context_) return;
  int w = 0, h = 0;
  // Read again for each frame, so a resized window gets the right layout at once.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  context_->BeginFrame(w, h, render::Camera::MainBackground());
  render::SceneRenderer::Draw(*context_);
  SDL_RenderPresent(renderer_);
}

void Window::OnShutdown() {
  Close();
}

// Releases in reverse order of creation, as the context was built on the renderer and the renderer
// on the window. Clearing the pointers lets the destructor call this again after OnShutdown
// without destroying anything twice.
void Window::Close() {
  context_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

}  // namespace engine
