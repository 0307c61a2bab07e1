// A small pool of worker threads for blocking or heavy work (file reads, decoding, web
// requests). Run returns a Task whose continuations come back to the main thread; an exception
// in the work fails the task with its message. Threads start on first use and are joined at
// process exit. Work must not touch scene objects: hand results back through the task.
#pragma once

#include <exception>
#include <functional>
#include <type_traits>

#include "engine/async/Task.h"

namespace engine {

class WorkerPool {
 public:
  template <class F, class R = std::invoke_result_t<F>>
  static Task<R> Run(F work) {
    TaskSource<R> source;
    Enqueue([source, work = std::move(work)]() mutable {
      try {
        if constexpr (std::is_void_v<R>) {
          work();
          source.SetResult();
        } else {
          source.SetResult(work());
        }
      } catch (const std::exception& e) {
        source.SetError(e.what());
      } catch (...) {
        source.SetError("unknown exception");
      }
    });
    return source.GetTask();
  }

  static void Enqueue(std::function<void()> job);
  static size_t ThreadCount();
  // Blocks until every queued job has run (for tests and shutdown).
  static void WaitIdle();
};

}  // namespace engine
