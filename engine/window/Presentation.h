// What the runner adds to an engine for the picture and the pointer: the UI's event system and
// the 2D trigger contacts and the debug console overlay always, a window unless --headless, and the
// off-screen capture of
// --screenshot FILE.png (the frame given by --frames N, else the last frame of the run;
// --screenshot-size WxH, by default 1080x1920). Call DescribeOptions before the command line is
// read (for --help) and Configure from RunnerConfig::configure. Main thread only.
#pragma once

#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"

namespace engine {

class Presentation {
 public:
  // Describes the options with their checks (the runner refuses a bad value before the run,
  // and a screenshot file that cannot be written).
  static void DescribeOptions();
  // A malformed option (possible only when the runner's checks were skipped) is logged and left
  // out (the run goes on without it).
  static void Configure(Engine& engine, const CommandLine& args, bool headless);
};

}  // namespace engine
