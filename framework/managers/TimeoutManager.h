// Named time-outs: a context waits its seconds of real time, then fires its listeners once,
// in the order they were added, and forgets them; a listener that arrives after it fired is
// called at once. The services share the context "InitializationContext" (10 s from its first
// listener). Main thread: the operations, the timers and the callbacks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "framework/core/SingletonBehaviour.h"
#include "framework/utilities/CallbackList.h"

namespace CorvellaGames::Kitsmith::Managers {

class TimeoutManager : public SingletonBehaviour<TimeoutManager> {
 public:
  static constexpr float DefaultTimeout = 10.0f;  // seconds
  static constexpr const char* InitializationContext = "InitializationContext";

  struct TimeoutContext {
    Utilities::CallbackList<> Timeout;
    bool timedOut = false;
    std::vector<Utilities::Callback<>> callbacks;  // each callback at most once
  };

  // Starts a timer for the context; on an existing one also clears its fired mark (timers
  // already running still fire it at their end).
  void CreateContext(const std::string& name, float timeoutIn);
  // Adds the callback once (making the context with DefaultTimeout when new); a context that
  // has fired calls it at once instead.
  void StartListeningForTimeout(const std::string& name, Utilities::Callback<> callback);
  // Removes a listener equal to the one given (same object and method, or a copy); it is then
  // never called. Nothing for an unknown name or callback.
  void StopListeningForTimeout(const std::string& name, const Utilities::Callback<>& callback);
  bool HasTimedOut(const std::string& name) const;
  // Clears the fired mark of an existing context; starts no timer.
  void ResetTimeout(const std::string& name);

 private:
  engine::Routine Timer(std::string name, float seconds);
  void Raise(const std::string& name);

  std::map<std::string, std::unique_ptr<TimeoutContext>> contexts;
};

}  // namespace CorvellaGames::Kitsmith::Managers
