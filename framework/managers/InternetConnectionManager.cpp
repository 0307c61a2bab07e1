/*
 * Keeps one atomic reachability value that the static members share with a polling routine. Awake
 * starts the routine, which passes the platform's value to SetNetworkReachability at each
 * interval; that method decides whether it is a change and tells the listeners.
 */
#include "framework/managers/InternetConnectionManager.h"

#include <atomic>

#include "engine/app/Application.h"
#include "framework/logging/LogManager.h"

namespace CorvellaGames::Kitsmith::Managers {
namespace {

// Lies outside the reachability values 0..2, so it can mark that nothing is stored yet.
constexpr int kAbsent = -1;

struct ReachabilityState {
  std::atomic<int> stored{kAbsent};
  Utilities::CallbackList<Managers::NetworkReachability> changed;
};

ReachabilityState& State() {
  static ReachabilityState* state = new ReachabilityState();
  return *state;
}

}  // namespace

Managers::NetworkReachability InternetConnectionManager::NetworkReachability() {
  int stored = State().stored.load();
  if (stored != kAbsent) return static_cast<Managers::NetworkReachability>(stored);
  auto current = static_cast<int>(engine::Application::InternetReachability());
  // Stores only if the value is still absent. If another thread set one since the load above, that
  // value stays and the reload below returns it.
  State().stored.compare_exchange_strong(stored, current);
  return static_cast<Managers::NetworkReachability>(State().stored.load());
}

void InternetConnectionManager::SetNetworkReachability(Managers::NetworkReachability v) {
  // The exchange returns the value it replaced, so comparing and storing cannot be split by
  // another thread. With 2 stored, setting 2 returns here and setting 0 raises once; a first store
  // over kAbsent also counts as a change.
  int previous = State().stored.exchange(static_cast<int>(v));
  if (previous == static_cast<int>(v)) return;
  State().changed.Raise(v);
  try {
    CorvellaGames::Utilities::LogManager::GetLogger("[InternetConnectionManager]")
        .DebugFormat("Internet Reachability changed to: {0}", ToString(v));
  } catch (...) {
    // a failing log line must not stop the poll
  }
}

Utilities::CallbackList<Managers::NetworkReachability>&
InternetConnectionManager::NetworkReachabilityChanged() {
  return State().changed;
}

void InternetConnectionManager::Inject() {
  Instance();
}

void InternetConnectionManager::Awake() {
  if (!_internetRoutine.IsRunning()) _internetRoutine = StartRoutine(Poll());
}

engine::Routine InternetConnectionManager::Poll() {
  while (true) {
    SetNetworkReachability(engine::Application::InternetReachability());
    co_await engine::WaitForSecondsRealtime{PollIntervalSeconds};
  }
}

}  // namespace CorvellaGames::Kitsmith::Managers
