/*
 * Collects work from any thread in one process-wide queue and drains it in the component's Update.
 * Every enqueue function wraps its work in an entry that takes the dispatcher, and Push appends it
 * and then makes sure a dispatcher exists.
 */
#include "framework/utilities/MainThreadDispatcher.h"

#include <deque>
#include <exception>
#include <memory>
#include <mutex>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/app/Engine.h"

namespace CorvellaGames::Kitsmith::Utilities {
namespace {

struct Queue {
  // Recursive: a running entry may enqueue on the thread that holds the lock.
  std::recursive_mutex lock;
  std::deque<std::function<void(MainThreadDispatcher&)>> entries;
};

// Never destroyed, so threads that enqueue late in the process still find a valid lock.
Queue& TheQueue() {
  static Queue* queue = new Queue();
  return *queue;
}

// The instance is only touched on the main thread and only while an engine is present; other
// threads post the same check there.
void EnsureDispatcher() {
  if (engine::MainThread::IsMainThread()) {
    if (engine::Engine::Current()) MainThreadDispatcher::Instance();
  } else {
    engine::MainThread::Post([] {
      if (engine::Engine::Current()) MainThreadDispatcher::Instance();
    });
  }
}

}  // namespace

void MainThreadDispatcher::Push(std::function<void(MainThreadDispatcher&)> entry) {
  {
    // Held only for the append and released before EnsureDispatcher runs.
    std::lock_guard guard(TheQueue().lock);
    TheQueue().entries.push_back(std::move(entry));
  }
  EnsureDispatcher();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (!action) return;
  Push([action = std::move(action)](MainThreadDispatcher&) { action(); });
}

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
  if (!routine.Valid()) return;
  // std::function needs a copyable callable, so the routine sits behind a shared pointer and is
  // moved out when its entry runs.
  auto held = std::make_shared<engine::Routine>(std::move(routine));
  Push([held](MainThreadDispatcher& host) { host.StartRoutine(std::move(*held)); });
}

engine::Task<bool> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
  engine::TaskSource<bool> source;
  Push([source, action = std::move(action)](MainThreadDispatcher&) {
    if (!action) {
      source.SetError("The action is null.");
      return;
    }
    // Errors are caught here so that they reach the task, not the log in Update.
    try {
      action();
      source.SetResult(true);
    } catch (const std::exception& e) {
      source.SetError(e.what());
    } catch (...) {
      source.SetError("unknown exception");
    }
  });
  return source.GetTask();
}

size_t MainThreadDispatcher::PendingCount() {
  std::lock_guard guard(TheQueue().lock);
  return TheQueue().entries.size();
}

void MainThreadDispatcher::Update() {
  Queue& q = TheQueue();
  std::lock_guard guard(q.lock);
  while (!q.entries.empty()) {
    auto entry = std::move(q.entries.front());
    // Removed before it runs, so a throwing entry is not repeated and one that enqueues finds a
    // consistent queue.
    q.entries.pop_front();
    try {
      entry(*this);
    } catch (const std::exception& e) {
      engine::Log::Exception(std::string("A queued main-thread action threw: ") + e.what());
    } catch (...) {
      engine::Log::Exception("A queued main-thread action threw an unknown exception");
    }
  }
}

}  // namespace CorvellaGames::Kitsmith::Utilities
