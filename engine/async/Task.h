// The result of work that finishes later (on a worker thread, a platform callback or a frame
// routine): pending, then done with a value or failed with an error message. Continuations
// added with Then always run on the main thread inside the frame loop (through MainThread),
// also when the task was already finished. A routine can co_await a task to get its value.
// TaskSource completes a task from any thread; completing twice is ignored.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

enum class TaskStatus { Pending, Done, Failed };

template <class T>
class Task;

namespace detail {
template <class T>
struct TaskState {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  std::mutex mutex;
  TaskStatus status = TaskStatus::Pending;
  std::optional<Value> value;
  std::string error;
  std::vector<std::function<void()>> continuations;

  bool Complete(std::optional<Value> v, std::string e) {
    std::vector<std::function<void()>> run;
    {
      std::lock_guard lock(mutex);
      if (status != TaskStatus::Pending) return false;
      if (v) {
        value = std::move(v);
        status = TaskStatus::Done;
      } else {
        error = std::move(e);
        status = TaskStatus::Failed;
      }
      run.swap(continuations);
    }
    for (auto& c : run) MainThread::Post(std::move(c));
    return true;
  }
};
}  // namespace detail

template <class T>
class Task {
 public:
  using Value = typename detail::TaskState<T>::Value;

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}

  static Task FromValue(Value v) {
    auto s = std::make_shared<detail::TaskState<T>>();
    s->Complete(std::move(v), {});
    return Task(s);
  }
  static Task FromError(std::string error) {
    auto s = std::make_shared<detail::TaskState<T>>();
    s->Complete(std::nullopt, error.empty() ? "failed" : std::move(error));
    return Task(s);
  }

  bool Valid() const { return static_cast<bool>(state_); }
  TaskStatus Status() const {
    if (!state_) return TaskStatus::Failed;
    std::lock_guard lock(state_->mutex);
    return state_->status;
  }
  bool IsDone() const { return Status() == TaskStatus::Done; }
  bool IsFailed() const { return Status() == TaskStatus::Failed; }
  bool IsFinished() const { return Status() != TaskStatus::Pending; }
  std::string Error() const {
    if (!state_) return "empty task";
    std::lock_guard lock(state_->mutex);
    return state_->error;
  }
  // The value once done (a default value otherwise). Read it on the main thread.
  const Value& Result() const {
    static const Value empty{};
    if (!state_) return empty;
    std::lock_guard lock(state_->mutex);
    return state_->value ? *state_->value : empty;
  }

  // Runs on the main thread in a later frame-loop pass once the task has finished.
  void Then(std::function<void(const Task&)> continuation) const {
    if (!state_ || !continuation) return;
    Task self = *this;
    auto run = [self, c = std::move(continuation)] { c(self); };
    {
      std::lock_guard lock(state_->mutex);
      if (state_->status == TaskStatus::Pending) {
        state_->continuations.push_back(std::move(run));
        return;
      }
    }
    MainThread::Post(std::move(run));
  }

  // co_await in a Routine: resumes on the main thread with the value (default when failed).
  bool await_ready() const { return IsFinished(); }
  void await_suspend(Routine::CoroutineHandle h) const {
    auto& p = h.promise();
    auto token = p.scheduler->ParkForOutside(p.slot);
    Then([token](const Task&) { RoutineScheduler::ResumeFromOutside(token); });
  }
  const Value& await_resume() const { return Result(); }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
class TaskSource {
 public:
  using Value = typename detail::TaskState<T>::Value;
  TaskSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

  Task<T> GetTask() const { return Task<T>(state_); }
  bool SetResult(Value v = Value{}) const { return state_->Complete(std::move(v), {}); }
  bool SetError(std::string error) const {
    return state_->Complete(std::nullopt, error.empty() ? "failed" : std::move(error));
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
