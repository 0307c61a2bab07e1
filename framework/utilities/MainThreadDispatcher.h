// The queue through which any thread hands work to the main thread. Enqueue (an action or a
// frame-stepped routine) may be called from any thread; each frame the dispatcher component
// takes the queue's lock and runs the entries in order until the queue is empty, holding the
// lock meanwhile (an entry queued by a running entry runs in the same frame; other threads that
// enqueue wait until the queue is empty). A throwing action is reported and the rest still run.
// EnqueueAsync gives an engine Task that completes with true after the action ran, or fails
// with the action's error; its continuations run on the main thread.
// The component is made on first use; an Enqueue from any thread makes sure it exists by the
// next frame.
#pragma once

#include <functional>

#include "engine/async/Task.h"
#include "engine/routine/Routine.h"
#include "framework/core/SingletonBehaviour.h"

namespace CorvellaGames::Kitsmith::Utilities {

class MainThreadDispatcher : public SingletonBehaviour<MainThreadDispatcher> {
 public:
  static void Enqueue(std::function<void()> action);
  // The routine is started on the dispatcher's object when its entry runs.
  static void Enqueue(engine::Routine routine);
  static engine::Task<bool> EnqueueAsync(std::function<void()> action);

  static size_t PendingCount();

 protected:
  void Update() override;

 private:
  static void Push(std::function<void(MainThreadDispatcher&)> entry);
};

}  // namespace CorvellaGames::Kitsmith::Utilities
