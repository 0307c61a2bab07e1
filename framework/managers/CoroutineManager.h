// The shared host of the SDK's frame-stepped routines (plain objects have no scene object of
// their own): routines started with Coroutines::Extensions::Start run on it, across scene
// loads, until they end or the host is destroyed. LifetimeToken() is cancelled when the host
// is destroyed, so an asynchronous wait bound to it can end without its continuation.
// Main thread.
#pragma once

#include "engine/routine/Routine.h"
#include "framework/core/SingletonBehaviour.h"
#include "framework/utilities/CancellationToken.h"

namespace CorvellaGames::Kitsmith::Managers {

class CoroutineManager : public SingletonBehaviour<CoroutineManager> {
 public:
  Utilities::CancellationToken LifetimeToken() const { return lifetime_.Token(); }

 protected:
  void OnDestroy() override;

 private:
  Utilities::CancellationSource lifetime_;
};

}  // namespace CorvellaGames::Kitsmith::Managers

namespace CorvellaGames::Kitsmith::Coroutines::Extensions {

// Starts the routine on CoroutineManager; a null handle when there is no host (no Engine, or
// the app is quitting).
engine::RoutineHandle Start(engine::Routine routine);
void Stop(engine::RoutineHandle handle);

}  // namespace CorvellaGames::Kitsmith::Coroutines::Extensions
