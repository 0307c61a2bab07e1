/*
 * Declares the command-line options for the picture and turns the parsed values into subsystems of
 * the engine. DescribeOptions attaches a check to each option, and Configure later reads the same
 * options and parses the size again with the same ParseSize. Configure therefore copes with bad
 * values by itself: it logs them and falls back or skips the capture.
 */
#include "engine/window/Presentation.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/Log.h"
#include "engine/debug/ConsoleOverlay.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiSubsystem.h"
#include "engine/window/ScreenshotCapture.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

constexpr int kMaxScreenshotSide = 8192;

// Accepts text only when the number uses all of it, so "960x2" and "12 " fail, as does a number
// too large for int. A minus sign passes here and is refused by the range check in ParseSize.
std::optional<int> ParseSide(std::string_view text) {
  int out = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return out;
}

// "WxH" with both sides from 1 to kMaxScreenshotSide.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  // Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" as the
  // height, which ParseSide refuses.
  size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto w = ParseSide(std::string_view(text).substr(0, x));
  auto h = ParseSide(std::string_view(text).substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxScreenshotSide || *h > kMaxScreenshotSide)
    return std::nullopt;
  return std::make_pair(*w, *h);
}

// The picture is saved at the end of the run: prove now that the file can be written, leaving
// an existing file as it is and no new one behind.
std::string CheckScreenshotPath(const std::string& path) {
  if (path.empty()) return "needs a file name";
  // Opened without O_CREAT or O_TRUNC, so this probe neither makes a file nor empties one that
  // exists.
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return "";
  }
  // Only ENOENT goes on to the second probe. A missing directory gives ENOENT too, and then the
  // creating open below fails and reports it.
  if (errno != ENOENT) return "cannot write '" + path + "': " + std::strerror(errno);
  // O_EXCL makes the open fail if a file has appeared since the first probe, so the unlink below
  // follows only a file created here.
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot write '" + path + "': " + std::strerror(errno);
  ::close(fd);
  ::unlink(path.c_str());
  return "";
}

}  // namespace

void Presentation::DescribeOptions() {
  CommandLine::AddOption({"screenshot", "FILE.png",
                          "save the frame given by --frames (else the last one) as a PNG; "
                          "needs no display"},
                         CheckScreenshotPath);
  CommandLine::AddOption({"screenshot-size", "WxH", "picture size for --screenshot (1080x1920)"},
                         [](const std::string& value) -> std::string {
                           if (ParseSize(value)) return "";
                           return "needs WIDTHxHEIGHT with both from 1 to " +
                                  std::to_string(kMaxScreenshotSide) + ", e.g. 540x960, not '" +
                                  value + "'";
                         });
  CommandLine::AddOption({"window-height", "PIXELS", "height of the window at start"},
                         CommandLine::WholeNumber(1, 16384));
}

void Presentation::Configure(Engine& engine, const CommandLine& args, bool headless) {
  engine.AddSubsystem(std::make_unique<debug::ConsoleOverlay>(), -150);
  engine.AddSubsystem(std::make_unique<ui::UiSubsystem>(), -100);
  engine.AddSubsystem(std::make_unique<physics::PhysicsSubsystem>(), 50);
  if (!headless) {
    // Without the option the height is 0, which makes Window choose one from the display.
    const int height = static_cast<int>(args.IntValue("window-height").value_or(0));
    engine.AddSubsystem(std::make_unique<Window>(height), -200);
  }
  if (args.Has("screenshot")) {
    const auto path = args.Value("screenshot");
    if (!path || path->empty()) {
      Log::Error("--screenshot needs a file name; no screenshot is taken");
      // The capture is the last subsystem to be added, so returning here leaves out nothing else.
      return;
    }
    int width = 1080, height = 1920;
    if (auto size = args.Value("screenshot-size")) {
      if (auto parsed = ParseSize(*size)) {
        // Both sides are set together, so a malformed size keeps the whole 1080x1920 default.
        std::tie(width, height) = *parsed;
      } else {
        Log::Error("--screenshot-size needs WIDTHxHEIGHT, e.g. 540x960; using 1080x1920");
      }
    }
    // Negative numbers are raised to 0 before the cast, since -1 would turn into a huge unsigned
    // frame. ScreenshotCapture leaves frame 0 to the end of the run.
    const uint64_t frame =
        static_cast<uint64_t>(std::max(0LL, args.IntValue("frames").value_or(0)));
    engine.AddSubsystem(std::make_unique<ScreenshotCapture>(*path, width, height, frame), 100);
  }
}

}  // namespace engine
