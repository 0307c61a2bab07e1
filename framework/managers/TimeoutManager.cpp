/*
 * Runs named timers and tells each context's listeners when one ends. Listening creates a missing
 * context, whose Timer routine waits and then calls Raise; Raise marks the context as fired, calls
 * its listeners and drops them. Each listener is held twice, in the event that calls it and in a
 * vector that detects duplicates, so both must change together.
 */
#include "framework/managers/TimeoutManager.h"

#include <algorithm>

#include "engine/MainThread.h"

namespace CorvellaGames::Kitsmith::Managers {

void TimeoutManager::CreateContext(const std::string& name, float timeoutIn) {
  SJ_MAIN_THREAD_ONLY("TimeoutManager::CreateContext");
  auto it = contexts.find(name);
  if (it != contexts.end()) {
    // Listeners already waiting stay registered and are called by whichever timer ends first.
    it->second->timedOut = false;
  } else {
    contexts.emplace(name, std::make_unique<TimeoutContext>());
  }
  StartRoutine(Timer(name, timeoutIn));
}

void TimeoutManager::StartListeningForTimeout(const std::string& name,
                                              Utilities::Callback<> callback) {
  SJ_MAIN_THREAD_ONLY("TimeoutManager::StartListeningForTimeout");
  if (!callback) return;
  auto it = contexts.find(name);
  if (it != contexts.end() && it->second->timedOut) {
    callback();
    return;
  }
  if (it == contexts.end()) {
    // Only the first listener starts the timer; one that joins 4 s later waits the remaining 6 s
    // of the 10.
    CreateContext(name, DefaultTimeout);
    it = contexts.find(name);
  }
  TimeoutContext& context = *it->second;
  auto& known = context.callbacks;
  if (std::find(known.begin(), known.end(), callback) != known.end()) return;
  known.push_back(callback);
  context.Timeout.Add(std::move(callback));
}

void TimeoutManager::StopListeningForTimeout(const std::string& name,
                                             const Utilities::Callback<>& callback) {
  SJ_MAIN_THREAD_ONLY("TimeoutManager::StopListeningForTimeout");
  auto it = contexts.find(name);
  if (it == contexts.end()) return;
  auto& known = it->second->callbacks;
  auto found = std::find(known.begin(), known.end(), callback);
  if (found == known.end()) return;
  known.erase(found);
  it->second->Timeout.Remove(callback);
}

bool TimeoutManager::HasTimedOut(const std::string& name) const {
  auto it = contexts.find(name);
  return it != contexts.end() && it->second->timedOut;
}

void TimeoutManager::ResetTimeout(const std::string& name) {
  SJ_MAIN_THREAD_ONLY("TimeoutManager::ResetTimeout");
  auto it = contexts.find(name);
  if (it != contexts.end()) it->second->timedOut = false;
}

// The name is taken by value so that the coroutine owns it across the wait; a reference could
// dangle by the time Raise uses it.
engine::Routine TimeoutManager::Timer(std::string name, float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  Raise(name);
}

void TimeoutManager::Raise(const std::string& name) {
  SJ_MAIN_THREAD_ONLY("TimeoutManager::Raise");
  auto it = contexts.find(name);
  if (it == contexts.end()) return;
  TimeoutContext& context = *it->second;
  // Set before the raise, so a callback that starts listening again during it is called at once
  // rather than added to the list cleared below.
  context.timedOut = true;
  context.Timeout.Raise();
  for (const auto& callback : context.callbacks) context.Timeout.Remove(callback);
  context.callbacks.clear();
}

}  // namespace CorvellaGames::Kitsmith::Managers
