// The engine's own hand-off to the main thread: worker threads, task continuations and
// platform callbacks post work here; the frame loop runs it once a frame, before updates.
// Post may be called from any thread; RunPending only from the main thread.
#pragma once

#include <functional>

namespace engine {

class MainThread {
 public:
  // Queues work for the main thread's next RunPending. Safe from any thread.
  static void Post(std::function<void()> work);
  // Runs what was queued before the call, in order; work posted meanwhile waits a frame.
  // Returns how many ran. An exception from one item is logged and the rest still run.
  static size_t RunPending();
  static size_t PendingCount();
  // Marks the calling thread as the main thread (the runner does this at start).
  static void BindToCurrentThread();
  static bool IsMainThread();
};

}  // namespace engine
