/*
 * Saves one picture per run, either from Render once the wanted frame is reached or from
 * OnShutdown. Both paths go through Save, which turns a failed Capture into the exit code, while
 * the static Capture can be called alone and leaves the exit code as it is.
 */
#include "engine/window/ScreenshotCapture.h"

#include "engine/Log.h"
#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/time/Time.h"

namespace engine {

ScreenshotCapture::ScreenshotCapture(std::string path, int width, int height, uint64_t frame)
    : path_(std::move(path)), width_(width), height_(height), frame_(frame) {}

bool ScreenshotCapture::Capture(const std::string& path, int width, int height) {
  render::OffscreenTarget target(width, height);
  if (!target.Valid()) {
    Log::Error("Render: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
               " picture for \"" + path + "\"");
    return false;
  }
  render::SdlRenderContext& context = target.Begin(render::Camera::MainBackground());
  render::SceneRenderer::Draw(context);
  target.End();
  if (!target.SavePng(path)) return false;
  Log::Plain("Screenshot saved to " + path);
  return true;
}

void ScreenshotCapture::Render() {
  // Frame 0 never matches here and is left to OnShutdown. The test is "at or past", so a frame
  // number that was skipped still gives a picture.
  if (taken_ || frame_ == 0 || Time::FrameCount() < frame_) return;
  // Set before saving, so a failed save is not tried again at shutdown.
  taken_ = true;
  Save();
}

void ScreenshotCapture::Save() {
  if (Capture(path_, width_, height_)) return;
  Log::Error("Screenshot not saved: the run ends with exit code 1");
  if (Engine* e = Engine::Current()) e->SetExitCode(1);
}

void ScreenshotCapture::OnShutdown() {
  if (taken_) return;
  taken_ = true;
  Save();
}

}  // namespace engine
