// A small pool of worker threads for blocking or heavy work (file reads, decoding, web
// requests). Run returns a Task whose continuations come back to the main thread; an exception
// in the work fails the task with its message. Until its result is set, a Run counts as an
// engine::OutsideOperation (the game waits for it, so a deterministic clock waits too); Enqueue
// is fire and forget and counts nothing. Threads start on first use; Engine::Shutdown calls
// Shutdown, which runs what is queued and joins them. Work must not touch scene objects: hand
// results back through the task.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/async/OutsideOperation.h"
#include "engine/async/Task.h"

namespace engine {

class WorkerPool {
 public:
  template <class F, class R = std::invoke_result_t<F>>
  static Task<R> Run(F work) {
    TaskSource<R> source;
    Enqueue([source, work = std::move(work),
             token = std::make_shared<OutsideOperation>(
                 OutsideOperation::Begin("worker task"))]() mutable {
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
      token->Finish();
    });
    return source.GetTask();
  }

  static void Enqueue(std::function<void()> job);
  static size_t ThreadCount();
  // Blocks until every queued job has run (for tests and shutdown).
  static void WaitIdle();
  // Runs every queued job, then joins the threads; the next job starts new ones.
  static void Shutdown();
};

}  // namespace engine
