// Facts about the running application and the machine, and the few things it may ask of the
// system: open a web page, quit, network reachability, command-line arguments and the folders
// it reads and writes. Process-wide; set up by the runner (or tests) before the Engine starts.
// Main thread only, except InternetReachability, which any thread may call.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/app/CommandLine.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer = 13, Android = 11 };

// Reachability values as the framework reads them.
enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};
const char* NetworkReachabilityName(NetworkReachability value);

struct AppInfo {
  std::string identifier = "com.corvellagames.souljudge";
  std::string version = "1.0.0";
  std::string productName = "Soul Judge";
  std::string companyName = "Soul Judge";
};

class Application {
 public:
  static const AppInfo& Info();
  static void SetInfo(AppInfo info);
  static const std::string& Identifier() { return Info().identifier; }
  static const std::string& Version() { return Info().version; }
  static const std::string& ProductName() { return Info().productName; }
  static RuntimePlatform Platform() { return RuntimePlatform::LinuxPlayer; }
  static bool IsEditor() { return false; }
  static bool IsMobilePlatform() { return false; }

  // Opens an http(s) address in the desktop's browser (xdg-open, started with an argument
  // vector, never through a shell). Anything else is refused with an error. Returns whether it
  // was handed on.
  static bool OpenURL(const std::string& url);
  // Replaces how addresses are opened (tests record them; headless runs only log them).
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  static bool IsOpenableUrl(const std::string& url);

  // Asks the current Engine to quit at the end of this frame.
  static void Quit();
  static bool IsFocused();

  // From the machine's interfaces (an up, running, non-loopback interface with an address:
  // "wwan"/"rmnet"/"ppp" ones count as carrier, others as local network), unless overridden.
  static NetworkReachability InternetReachability();
  static void SetReachabilityOverride(std::optional<NetworkReachability> value);

  static const CommandLine& Arguments();
  static void SetArguments(CommandLine arguments);

  // Writable folder for saves: $XDG_DATA_HOME/soul-judge or ~/.local/share/soul-judge, made on
  // first use, unless overridden. Setting it also moves Preferences to its default file there.
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
  static std::string TemporaryCachePath();
};

}  // namespace engine
