/*
 * Turns a command line into one complete run and a process exit code. Main describes the options,
 * parses and checks them, applies the process-wide settings, takes the save folder and only then
 * builds the engine. That order matters: parsing depends on the descriptions, and the overrides
 * and the folder lock have to be in place before the configure callback and the first scene run. A
 * refused command line gives 2, an unusable save folder gives 1, and a finished run gives the
 * engine's own code.
 */
#include "engine/app/Runner.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/app/SaveFolderLock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Stays false until Main has accepted the arguments, so Headless() gives no useful answer before
// that, for instance in a static initializer.
bool headless = false;
constexpr const char* kEmptyScene = "EmptyScene";
constexpr long long kMaxFrames = 1000000000;  // over 190 days at 60 frames a second
constexpr double kMaxSeconds = 10000000;      // over 115 days

// Stands in for the game until its scenes exist: proves the lifecycle end to end in the log.
class RunnerHeartbeat : public Component {
 protected:
  void Start() override { Log::Plain("Runner: first frame of the empty scene"); }
  void OnApplicationQuit() override {
    Log::Plain("Runner: quitting after " + std::to_string(Time::FrameCount()) + " frames");
  }
};

// Does nothing but the atomic store behind RequestQuitAsync, because logging, locking or
// allocating is not allowed in a signal handler.
void OnSignal(int) {
  Engine::RequestQuitAsync();
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // a second signal ends a stuck program the hard way
  // The reset applies to each signal separately: a SIGINT followed by a SIGTERM reaches the
  // handler both times, while a second SIGINT meets the default action.
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Returns false and changes nothing for an unknown level. Main can ignore the result because the
// validator of log-level accepts just the names handled here.
bool ApplyLogLevel(const std::string& level) {
  if (level == "info" || level == "debug") {
    Log::SetStderrThreshold(LogChannel::Plain);
  } else if (level == "warning") {
    Log::SetStderrThreshold(LogChannel::Warning);
  } else if (level == "error") {
    Log::SetStderrThreshold(LogChannel::Error);
  } else if (level == "exception") {
    Log::SetStderrThreshold(LogChannel::Exception);
  } else if (level == "none") {
    Log::SetStderrEnabled(false);
  } else {
    return false;
  }
  return true;
}

// A command line we do not understand: one line, the usage hint, exit 2.
int BadOption(const std::string& message) {
  std::fprintf(stderr, "soul-judge: %s (see --help)\n", message.c_str());
  return 2;
}

// The run cannot start where it was asked to: one line, exit 1.
int Fail(const std::string& message) {
  std::fprintf(stderr, "soul-judge: %s\n", message.c_str());
  return 1;
}

}  // namespace

// AddOption replaces an entry of the same name, so these descriptions win over any that a module
// added earlier.
void Runner::DescribeOptions() {
  CommandLine::AddOption({"help", "", "show this help and exit"});
  CommandLine::AddOption({"headless", "", "run without a window"});
  CommandLine::AddOption({"frames", "N", "run N frames, then quit"},
                         CommandLine::WholeNumber(0, kMaxFrames));
  CommandLine::AddOption({"seconds", "S", "run S seconds, then quit (virtual time when headless)"},
                         CommandLine::Number(0, kMaxSeconds));
  CommandLine::AddOption(
      {"data", "DIR", "read resources from DIR (default: the repository's data/)"},
      [](const std::string& dir) -> std::string {
        // With an error_code, a path that cannot be examined counts as no folder instead of
        // throwing.
        std::error_code ec;
        return std::filesystem::is_directory(dir, ec)
                   ? ""
                   : "needs an existing folder, not '" + dir + "'";
      });
  CommandLine::AddOption(
      {"save-dir", "DIR", "keep saves in DIR (default: $XDG_DATA_HOME/soul-judge)"},
      [](const std::string& dir) -> std::string { return dir.empty() ? "needs a folder" : ""; });
  CommandLine::AddOption({"offline", "", "report no network reachability"});
  CommandLine::AddOption(
      {"log-level", "LEVEL", "lowest level printed: info, warning, error, exception or none"},
      [](const std::string& level) -> std::string {
        for (const char* known : {"info", "debug", "warning", "error", "exception", "none"})
          if (level == known) return "";
        return "takes info, warning, error, exception or none, not '" + level + "'";
      });
}

bool Runner::Headless() {
  return headless;
}

int Runner::Main(int argc, const char* const* argv, const RunnerConfig& config) {
  DescribeOptions();
  CommandLine args(argc, argv);
  Application::SetArguments(args);
  // Answered before the arguments are checked, so "--help --bogus" prints the help and returns 0.
  if (args.Has("help")) {
    std::fputs(CommandLine::Help(config.programName).c_str(), stdout);
    return 0;
  }
  if (auto problems = args.Problems(); !problems.empty()) {
    std::string line;
    // Joins the faults into one line: "--bogus --frames" gives "unknown option --bogus; --frames
    // needs a value (N)".
    for (const auto& p : problems) line += (line.empty() ? "" : "; ") + p;
    return BadOption(line);
  }
  headless = args.Has("headless");
  if (auto level = args.Value("log-level")) ApplyLogLevel(*level);
  // Problems has already refused missing and malformed values, so an empty optional here means
  // that the option was not given.
  std::optional<long long> frames = args.IntValue("frames");
  std::optional<double> seconds = args.FloatValue("seconds");
  // Made absolute so that a later change of the working directory does not redirect the reads.
  if (auto dir = args.Value("data"))
    Resources::SetDataPath(std::filesystem::absolute(*dir).string());
  if (auto dir = args.Value("save-dir")) {
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
    // Decides by what exists now, not by the error of the call above: a folder that was already
    // there passes, and a plain file of that name does not.
    if (!std::filesystem::is_directory(*dir, ec))
      return Fail("cannot create the save folder " + *dir);
    Application::SetPersistentDataPath(std::filesystem::absolute(*dir).string());
  }
  // Saves are found unwritable now rather than at quit, and two runs never share a folder.
  const std::string saveDir = Application::PersistentDataPath();
  if (std::string why = SaveFolderLock::CheckWritable(saveDir); !why.empty())
    return Fail("cannot write to the save folder " + saveDir + ": " + why);
  std::string lockError;
  // Declared before the engine and therefore destroyed after it, so the lock object is still alive
  // when preferences are saved at quit.
  std::optional<SaveFolderLock> saveLock = SaveFolderLock::TryLock(saveDir, lockError);
  if (!saveLock) return Fail(lockError);

  if (args.Has("offline")) Application::SetReachabilityOverride(NetworkReachability::NotReachable);
  if (headless) {
    Application::SetUrlOpener([](const std::string& url) {
      Log::Plain("OpenURL (headless, not opened): " + url);
      // Reports the address as handed on, so callers take the same path as with a real browser.
      return true;
    });
  }

  EngineOptions options;
  // Virtual time needs both a headless run and a given length. The optionals are tested, not their
  // numbers, so "--frames 0" counts as a length. A headless run without one is paced in real time
  // until something quits it.
  options.deterministic = headless && (frames || seconds);
  options.paceFrames = !options.deterministic;
  options.firstScene = config.firstScene.empty() ? kEmptyScene : config.firstScene;
  options.runStartupHooks = true;
  // The built-in scene has to be registered before Start, which loads it by name.
  if (config.firstScene.empty())
    SceneManager::Register(kEmptyScene, [](Scene&) {
      GameObject::Create("[Runner]")->AddComponent<RunnerHeartbeat>();
    });

  InstallSignalHandlers();
  Engine engine(options);
  // Called before Start, so subsystems added here are present for OnStart, the start-up hooks and
  // the first scene.
  if (config.configure) config.configure(engine, args);
  engine.Start();
  // frames takes precedence when seconds is given too. A quit during the run ends any of the three
  // loops early.
  if (frames)
    engine.RunFrames(static_cast<uint64_t>(*frames));
  else if (seconds)
    engine.RunSeconds(*seconds);
  else
    engine.Run();
  // Needed when the frames or seconds ran out, as nothing has asked to quit by then. After a run
  // that has already quit it has no further effect.
  engine.Quit();
  engine.Shutdown();
  // Read after Shutdown, so a failure recorded while the engine is being taken down still reaches
  // the caller.
  return engine.ExitCode();
}

}  // namespace engine
