/*
 * Draws frames into a memory surface through SDL's software renderer and reads the pixels back.
 * The constructor builds surface, renderer and context in that order, and a failure leaves the
 * context null, so check Valid() before Begin. A frame runs Begin, drawing, End, and only then
 * PixelAt, PixelAtScreen or SavePng.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/window/Screen.h"

namespace engine::render {

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  // PixelAt reads each pixel as one uint32_t, so it depends on this 32-bit format.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Error(std::string("Render: cannot create an off-screen surface: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("Render: cannot create the software renderer: ") + SDL_GetError());
    return;
  }
  context_ = std::make_unique<SdlRenderContext>(renderer_);
}

OffscreenTarget::~OffscreenTarget() {
  // Teardown runs against the order of creation, because the context uses the renderer and the
  // renderer draws into the surface.
  context_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

SdlRenderContext& OffscreenTarget::Begin(const Color& background) {
  context_->BeginFrame(width_, height_, background);
  return *context_;
}

void OffscreenTarget::End() {
  // SDL may still hold draw calls in a queue; the flush makes them reach the surface.
  if (renderer_) SDL_RenderFlush(renderer_);
}

Color OffscreenTarget::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Black();
  // Rows are stepped in bytes by pitch, which can be larger than width * 4.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  const uint32_t value = reinterpret_cast<const uint32_t*>(row)[x];
  uint8_t r, g, b, a;
  SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color OffscreenTarget::PixelAtScreen(float screenX, float screenY) const {
  const Rect v = context_ ? context_->Viewport() : Rect{0, 0, 1, 1};
  const float scale = v.width / Screen::kWidth;
  const float x = v.x + screenX * scale;
  // Screen y grows upwards and rows grow downwards, hence the flip. With a 540x960 viewport at the
  // origin the scale is 0.5, and screen point (540, 960) reads pixel (270, 480).
  const float y = v.y + (Screen::kHeight - screenY) * scale;
  // floor keeps -0.5 outside the picture as -1, where a plain cast would give column or row 0.
  return PixelAt(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

bool OffscreenTarget::SavePng(const std::string& path) const {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    Log::Error("Render: cannot save \"" + path + "\": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::render
