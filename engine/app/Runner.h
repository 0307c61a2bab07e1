// The program's start: reads the engine's command-line options (--help, --headless, --frames N,
// --seconds S, --data DIR, --save-dir DIR, --offline, --log-level LEVEL, and any that modules
// added) and refuses, before anything starts, an unknown option, a stray word or a value its
// option does not accept (one line on stderr, exit 2). Then it proves the save folder takes new
// files and locks it for the run (engine::SaveFolderLock; exit 1 when it cannot, or when another
// process holds it), sets up logging, folders and reachability, turns SIGINT/SIGTERM into a
// clean quit (OnApplicationQuit, preferences saved), builds the Engine, lets the program
// configure it and runs it. Headless runs given --frames or --seconds use the deterministic
// virtual clock; other runs use the real clock at 60 frames a second. Modules describe their
// own options with CommandLine::AddOption before Main runs (e.g. from a static initializer) so
// --help lists them and the runner accepts them.
#pragma once

#include <functional>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"

namespace engine {

struct RunnerConfig {
  std::string programName = "soul-judge";
  // The scene built first. Empty: an empty scene with one object that goes through the whole
  // lifecycle.
  std::string firstScene;
  // Called after the Engine exists and before it starts: add subsystems (a window unless
  // headless), register scenes.
  std::function<void(Engine&, const CommandLine&)> configure;
};

class Runner {
 public:
  // Adds the engine's options to the --help list (Main does it too).
  static void DescribeOptions();
  // Returns the process exit code: 0 after a clean run or --help, 2 for a bad command line, 1
  // when the save folder cannot be written or is in use, or the run failed
  // (Engine::ExitCode).
  static int Main(int argc, const char* const* argv, const RunnerConfig& config);
  static bool Headless();  // --headless was given
};

}  // namespace engine
