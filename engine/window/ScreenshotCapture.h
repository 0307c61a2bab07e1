// Draws one frame of the scenes into an off-screen software surface and saves it as PNG, with
// no display: at the given frame, or when the run ends if that frame never came. A failure to
// save is logged as an error and gives the run exit code 1 (Engine::SetExitCode). Main thread
// only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/app/Subsystem.h"

namespace engine {

class ScreenshotCapture final : public Subsystem {
 public:
  // frame 0: the last frame of the run.
  ScreenshotCapture(std::string path, int width, int height, uint64_t frame);

  const char* Name() const override { return "Screenshot"; }
  void Render() override;
  void OnShutdown() override;
  bool Taken() const { return taken_; }

  // Draws the scenes once into a picture of that size and saves it. False (logged) on failure.
  static bool Capture(const std::string& path, int width, int height);

 private:
  void Save();
  std::string path_;
  int width_;
  int height_;
  uint64_t frame_;
  bool taken_ = false;
};

}  // namespace engine
