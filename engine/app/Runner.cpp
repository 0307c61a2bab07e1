#include "engine/app/Runner.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

bool headless = false;
constexpr const char* kEmptyScene = "EmptyScene";

// Stands in for the game until its scenes exist: proves the lifecycle end to end in the log.
class RunnerHeartbeat : public Component {
 protected:
  void Start() override { Log::Plain("Runner: first frame of the empty scene"); }
  void OnApplicationQuit() override {
    Log::Plain("Runner: quitting after " + std::to_string(Time::FrameCount()) + " frames");
  }
};

void OnSignal(int) {
  Engine::RequestQuitAsync();
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // a second signal ends a stuck program the hard way
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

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

int BadOption(const std::string& message) {
  std::fprintf(stderr, "soul-judge: %s (see --help)\n", message.c_str());
  return 2;
}

}  // namespace

void Runner::DescribeOptions() {
  CommandLine::AddOption({"help", "", "show this help and exit"});
  CommandLine::AddOption({"headless", "", "run without a window"});
  CommandLine::AddOption({"frames", "N", "run N frames, then quit"});
  CommandLine::AddOption({"seconds", "S", "run S seconds, then quit (virtual time when headless)"});
  CommandLine::AddOption(
      {"data", "DIR", "read resources from DIR (default: the repository's data/)"});
  CommandLine::AddOption(
      {"save-dir", "DIR", "keep saves in DIR (default: $XDG_DATA_HOME/soul-judge)"});
  CommandLine::AddOption({"offline", "", "report no network reachability"});
  CommandLine::AddOption(
      {"log-level", "LEVEL", "lowest level printed: info, warning, error, exception or none"});
}

bool Runner::Headless() {
  return headless;
}

int Runner::Main(int argc, const char* const* argv, const RunnerConfig& config) {
  DescribeOptions();
  CommandLine args(argc, argv);
  Application::SetArguments(args);
  if (args.Has("help")) {
    std::fputs(CommandLine::Help(config.programName).c_str(), stdout);
    return 0;
  }
  headless = args.Has("headless");
  if (auto level = args.Value("log-level"); level && !ApplyLogLevel(*level))
    return BadOption("unknown --log-level '" + *level + "'");
  std::optional<long long> frames;
  std::optional<double> seconds;
  if (args.Has("frames")) {
    frames = args.IntValue("frames");
    if (!frames || *frames < 0) return BadOption("--frames needs a whole number of frames");
  }
  if (args.Has("seconds")) {
    seconds = args.FloatValue("seconds");
    if (!seconds || *seconds < 0) return BadOption("--seconds needs a number of seconds");
  }
  if (args.Has("data")) {
    auto dir = args.Value("data");
    std::error_code ec;
    if (!dir || !std::filesystem::is_directory(*dir, ec))
      return BadOption("--data needs an existing folder");
    Resources::SetDataPath(std::filesystem::absolute(*dir).string());
  }
  if (args.Has("save-dir")) {
    auto dir = args.Value("save-dir");
    if (!dir || dir->empty()) return BadOption("--save-dir needs a folder");
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
    if (!std::filesystem::is_directory(*dir, ec))
      return BadOption("--save-dir: cannot create " + *dir);
    Application::SetPersistentDataPath(std::filesystem::absolute(*dir).string());
  }
  if (args.Has("offline")) Application::SetReachabilityOverride(NetworkReachability::NotReachable);
  if (headless) {
    Application::SetUrlOpener([](const std::string& url) {
      Log::Plain("OpenURL (headless, not opened): " + url);
      return true;
    });
  }

  EngineOptions options;
  options.deterministic = headless && (frames || seconds);
  options.paceFrames = !options.deterministic;
  options.firstScene = config.firstScene.empty() ? kEmptyScene : config.firstScene;
  options.runStartupHooks = true;
  if (config.firstScene.empty())
    SceneManager::Register(kEmptyScene, [](Scene&) {
      GameObject::Create("[Runner]")->AddComponent<RunnerHeartbeat>();
    });

  InstallSignalHandlers();
  Engine engine(options);
  if (config.configure) config.configure(engine, args);
  engine.Start();
  if (frames)
    engine.RunFrames(static_cast<uint64_t>(*frames));
  else if (seconds)
    engine.RunSeconds(*seconds);
  else
    engine.Run();
  engine.Quit();
  engine.Shutdown();
  return 0;
}

}  // namespace engine
