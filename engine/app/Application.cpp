/*
 * Keeps the facts about the running process in one process-wide state object and carries out its
 * few requests to the desktop. Setters replace values in that state and getters read them back,
 * with defaults worked out from the environment or the network interfaces where nothing was set.
 * An address to open is checked first, then goes to the installed opener or to a child process,
 * whose id is kept until it can be reaped. The reachability override and the child list each have
 * a mutex; the other fields have none and rely on use from one thread.
 */
#include "engine/app/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/Log.h"
#include "engine/app/Engine.h"
#include "engine/app/ShutdownHooks.h"
#include "engine/storage/Preferences.h"

extern char** environ;

namespace engine {
namespace {

struct State {
  AppInfo info;
  std::function<bool(const std::string&)> opener;
  std::mutex reachabilityMutex;
  std::optional<NetworkReachability> reachabilityOverride;
  CommandLine arguments;
  std::optional<std::string> persistentPath;
  std::mutex childrenMutex;
  std::vector<pid_t> children;  // browsers started and not reaped yet
};

// Allocated on first use and never deleted, so code that runs during static destruction can still
// reach it.
State& S() {
  static State* s = new State();
  return *s;
}

// Reaps the browsers that have ended, without blocking. Runs on every open and at the engine's
// shutdown; a browser still running then is left to init, which reaps it.
void ReapChildren() {
  std::lock_guard lock(S().childrenMutex);
  std::erase_if(S().children, [](pid_t pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    // waitpid returns 0 while the child still runs, which keeps its pid in the list. A negative
    // result, as for a child already reaped elsewhere, drops the pid, or it would be asked about
    // on every later call.
    return r == pid || r < 0;
  });
}

bool SpawnBrowser(const std::string& url) {
  // The static local registers the hook once, at the first open.
  static const int reaper = ShutdownHooks::Register("URL opener", ReapChildren);
  (void)reaper;
  // Must come before the lock below is taken, because ReapChildren locks the same non-recursive
  // mutex.
  ReapChildren();
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // A zero result means that the child was started, not that a page was shown.
  int rc =
      posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    Log::Error("Could not open " + url + ": xdg-open is not available.");
    return false;
  }
  std::lock_guard lock(S().childrenMutex);
  S().children.push_back(pid);
  return true;
}

std::string DefaultPersistentPath() {
  std::string base;
  // A relative XDG_DATA_HOME is passed over: with the value "data" and HOME=/home/u the result is
  // /home/u/.local/share/soul-judge.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0]) {
    base = std::string(home) + "/.local/share";
  } else {
    base = "/tmp";
  }
  return base + "/soul-judge";
}

}  // namespace

const char* NetworkReachabilityName(NetworkReachability value) {
  switch (value) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  return "NotReachable";
}

const AppInfo& Application::Info() {
  return S().info;
}
void Application::SetInfo(AppInfo info) {
  S().info = std::move(info);
}

bool Application::IsOpenableUrl(const std::string& url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  // Refuses spaces, control characters and DEL anywhere in the address. The unsigned parameter
  // lets bytes from 0x80 up pass instead of comparing as negative.
  bool clean =
      std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
  size_t hostStart = url.find("://");
  bool host =
      hostStart != std::string::npos && hostStart + 3 < url.size() && url[hostStart + 3] != '/';
  return scheme && clean && host;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("OpenURL refused '" + url + "': only http and https addresses are opened.");
    return false;
  }
  // Calls a copy, so an opener that itself calls SetUrlOpener does not destroy the function it is
  // running in.
  auto opener = S().opener;
  return opener ? opener(url) : SpawnBrowser(url);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
  S().opener = std::move(opener);
}

void Application::Quit() {
  if (Engine* e = Engine::Current()) e->Quit();
}

bool Application::IsFocused() {
  Engine* e = Engine::Current();
  return e && e->HasFocus();
}

NetworkReachability Application::InternetReachability() {
  {
    // The inner block releases the mutex before the interfaces are scanned, so the setter does not
    // wait for the scan.
    std::lock_guard lock(S().reachabilityMutex);
    if (S().reachabilityOverride) return *S().reachabilityOverride;
  }
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  NetworkReachability best = NetworkReachability::NotReachable;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || !i->ifa_name) continue;
    int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = i->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    std::string name = i->ifa_name;
    bool carrier = name.rfind("wwan", 0) == 0 || name.rfind("rmnet", 0) == 0 ||
                   name.rfind("ppp", 0) == 0 || name.rfind("wwp", 0) == 0;
    // A local network ends the search because nothing ranks above it, while a carrier is only
    // remembered. With wwan0 listed before eth0, both up, the answer is still local network.
    if (!carrier) {
      best = NetworkReachability::ReachableViaLocalAreaNetwork;
      break;
    }
    best = NetworkReachability::ReachableViaCarrierDataNetwork;
  }
  freeifaddrs(list);
  return best;
}

void Application::SetReachabilityOverride(std::optional<NetworkReachability> value) {
  std::lock_guard lock(S().reachabilityMutex);
  S().reachabilityOverride = value;
}

const CommandLine& Application::Arguments() {
  return S().arguments;
}
void Application::SetArguments(CommandLine arguments) {
  S().arguments = std::move(arguments);
}

std::string Application::PersistentDataPath() {
  // The default is worked out once, so later changes to the environment have no effect on it.
  if (!S().persistentPath) S().persistentPath = DefaultPersistentPath();
  std::error_code ec;
  // Tried on every call, so a folder removed in the meantime is made again. A failure does not
  // throw and the path is returned all the same; Runner::Main checks separately that it is
  // writable.
  std::filesystem::create_directories(*S().persistentPath, ec);
  return *S().persistentPath;
}

void Application::SetPersistentDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  S().persistentPath = std::move(path);
  // Reads the stored member because path has been moved from. Trailing slashes are gone by now, so
  // "/a/b//" gives "/a/b/preferences.json".
  Preferences::UseFile(*S().persistentPath + "/preferences.json");
}

std::string Application::TemporaryCachePath() {
  std::string path = PersistentDataPath() + "/cache";
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return path;
}

}  // namespace engine
