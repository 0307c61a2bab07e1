// An off-screen picture drawn by SDL's software renderer: no display, no video driver needed.
// The runner's --screenshot and the tests draw frames into one and read pixels back or save
// a PNG. Main thread only; owns its surface, renderer and drawing context.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/SdlRenderContext.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::render {

class OffscreenTarget {
 public:
  // Output size in pixels; the 1080x1920 screen is scaled to fit it.
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // False when SDL could not make the surface or the renderer (logged).
  bool Valid() const { return context_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Clears the picture and returns the context to draw the frame with.
  SdlRenderContext& Begin(const Color& background = Color::Black());
  // Finishes the frame's drawing so pixels can be read.
  void End();
  SdlRenderContext& Context() { return *context_; }

  // Colour of an output pixel (origin top-left); black outside the picture.
  Color PixelAt(int x, int y) const;
  // Colour at a point of the 1080x1920 screen (y up).
  Color PixelAtScreen(float screenX, float screenY) const;
  // Writes the picture as PNG; false (logged) on failure. Folders are not created.
  bool SavePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderContext> context_;
};

}  // namespace engine::render
