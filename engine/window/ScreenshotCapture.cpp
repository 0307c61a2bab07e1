#include "engine/window/ScreenshotCapture.h"

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/time/Time.h"

namespace engine {

ScreenshotCapture::ScreenshotCapture(std::string path, int width, int height, uint64_t frame)
    : path_(std::move(path)), width_(width), height_(height), frame_(frame) {}

bool ScreenshotCapture::Capture(const std::string& path, int width, int height) {
  render::OffscreenTarget target(width, height);
  if (!target.Valid()) return false;
  render::SdlRenderContext& context = target.Begin(render::Camera::MainBackground());
  render::SceneRenderer::Draw(context);
  target.End();
  if (!target.SavePng(path)) return false;
  Log::Plain("Screenshot saved to " + path);
  return true;
}

void ScreenshotCapture::Render() {
  if (taken_ || frame_ == 0 || Time::FrameCount() < frame_) return;
  taken_ = true;
  Capture(path_, width_, height_);
}

void ScreenshotCapture::OnShutdown() {
  if (taken_) return;
  taken_ = true;
  Capture(path_, width_, height_);
}

}  // namespace engine
