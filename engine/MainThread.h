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

  // Guard at the entry of state that only the main thread may change (module and service
  // states, consent maps, bridge results, time-out contexts, preferences). Off the main thread
  // it logs an exception naming `where` and counts a violation; it never throws, so a player's
  // game goes on (the test binaries fail the running test on any violation). One atomic load
  // on the main thread. Returns whether the caller is on the main thread.
  static bool Check(const char* where);
  // Violations counted since start (or the last reset); tests assert that it stays 0.
  static size_t ViolationCount();
  static void ResetViolations();
};

// Cheap main-thread assertion for state-owning methods: SJ_MAIN_THREAD_ONLY("Module::SetState").
#define SJ_MAIN_THREAD_ONLY(where) ::engine::MainThread::Check(where)

}  // namespace engine
