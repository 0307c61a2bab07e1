#include "engine/window/Presentation.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/debug/ConsoleOverlay.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiSubsystem.h"
#include "engine/window/ScreenshotCapture.h"
#include "engine/window/Window.h"

namespace engine {

void Presentation::DescribeOptions() {
  CommandLine::AddOption({"screenshot", "FILE.png",
                          "save the frame given by --frames (else the last one) as a PNG; "
                          "needs no display"});
  CommandLine::AddOption({"screenshot-size", "WxH", "picture size for --screenshot (1080x1920)"});
  CommandLine::AddOption({"window-height", "PIXELS", "height of the window at start"});
}

void Presentation::Configure(Engine& engine, const CommandLine& args, bool headless) {
  engine.AddSubsystem(std::make_unique<debug::ConsoleOverlay>(), -150);
  engine.AddSubsystem(std::make_unique<ui::UiSubsystem>(), -100);
  engine.AddSubsystem(std::make_unique<physics::PhysicsSubsystem>(), 50);
  if (!headless) {
    const int height = static_cast<int>(args.IntValue("window-height").value_or(0));
    engine.AddSubsystem(std::make_unique<Window>(height), -200);
  }
  if (args.Has("screenshot")) {
    const auto path = args.Value("screenshot");
    if (!path || path->empty()) {
      Log::Error("--screenshot needs a file name; no screenshot is taken");
      return;
    }
    int width = 1080, height = 1920;
    if (auto size = args.Value("screenshot-size")) {
      if (std::sscanf(size->c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 ||
          width > 8192 || height > 8192) {
        Log::Error("--screenshot-size needs WIDTHxHEIGHT, e.g. 540x960; using 1080x1920");
        width = 1080;
        height = 1920;
      }
    }
    const uint64_t frame =
        static_cast<uint64_t>(std::max(0LL, args.IntValue("frames").value_or(0)));
    engine.AddSubsystem(std::make_unique<ScreenshotCapture>(*path, width, height, frame), 100);
  }
}

}  // namespace engine
