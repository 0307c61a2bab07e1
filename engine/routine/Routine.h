// Frame-stepped routines written as C++20 coroutines. A function returning engine::Routine may
// co_await the waits below; the engine's RoutineScheduler resumes it on the main thread inside
// the frame loop. A routine runs synchronously up to its first wait when it is started (by
// Component::StartRoutine, which stops it when the component is disabled or destroyed, or by
// Routines::Start, which keeps it across scene loads). Every wait lasts at least until the next
// frame, except a condition that already holds and a finished routine or task.
//
//   engine::Routine Blink(engine::Handle<Lamp> lamp) {
//     while (lamp) { lamp->Toggle(); co_await engine::WaitForSeconds{0.5f}; }
//   }
//
// Hold handles, not raw pointers, across a co_await: the objects may be gone when it resumes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

// Refers to a started routine. IsRunning() turns false once it has finished or was stopped;
// stopping a finished routine does nothing.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no routine
  bool IsRunning() const;
  void Stop() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;
};

// Waits. Scaled seconds follow Time::TimeScale (time scale 0 never wakes them); real seconds
// follow the unscaled clock.
struct NextFrame {};   // resumes after Update in the next frame
struct EndOfFrame {};  // resumes after rendering, at the end of this frame
struct FixedStep {};   // resumes after the next FixedUpdate
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitUntil {  // resumes once the condition holds (tested after Update each frame)
  std::function<bool()> condition;
};
struct WaitWhile {  // resumes once the condition no longer holds
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  // Suspension point used by every wait: the scheduler parks the routine in one of its queues.
  struct Awaiter {
    enum class Kind { NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Condition, Routine };
    explicit Awaiter(Kind k, double s = 0.0, std::function<bool()> c = {}, RoutineHandle t = {})
        : kind(k), seconds(s), condition(std::move(c)), target(t) {}
    Kind kind;
    double seconds;
    std::function<bool()> condition;
    RoutineHandle target;
    bool await_ready() const noexcept;
    bool await_suspend(CoroutineHandle h);
    void await_resume() const noexcept {}
  };

  // Awaiting a not-yet-started Routine starts it on the same host and waits for it to end;
  // stopping the outer routine stops it too.
  struct ChildAwaiter {
    Routine* child;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(CoroutineHandle h);
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    Awaiter await_transform(NextFrame) { return Awaiter(Awaiter::Kind::NextFrame); }
    Awaiter await_transform(EndOfFrame) { return Awaiter(Awaiter::Kind::EndOfFrame); }
    Awaiter await_transform(FixedStep) { return Awaiter(Awaiter::Kind::FixedStep); }
    Awaiter await_transform(WaitForSeconds w) { return Awaiter(Awaiter::Kind::Seconds, w.seconds); }
    Awaiter await_transform(WaitForSecondsRealtime w) {
      return Awaiter(Awaiter::Kind::RealSeconds, w.seconds);
    }
    Awaiter await_transform(WaitUntil w) {
      return Awaiter(Awaiter::Kind::Condition, 0.0, std::move(w.condition));
    }
    Awaiter await_transform(WaitWhile w) {
      auto c = std::move(w.condition);
      return Awaiter(Awaiter::Kind::Condition, 0.0, [c = std::move(c)] { return !c(); });
    }
    Awaiter await_transform(RoutineHandle h) { return Awaiter(Awaiter::Kind::Routine, 0.0, {}, h); }
    ChildAwaiter await_transform(Routine&& child) { return {&child, {}}; }
    // Anything else that knows how to suspend a routine (e.g. a Task) passes through.
    template <class A>
    A&& await_transform(A&& a) {
      return std::forward<A>(a);
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool Valid() const { return static_cast<bool>(handle_); }
  CoroutineHandle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(CoroutineHandle h) : handle_(h) {}
  CoroutineHandle handle_;
};

// Routines on the persistent host: they survive scene loads and end only when they finish or
// are stopped. Main thread only; all need a running Engine.
class Routines {
 public:
  static RoutineHandle Start(Routine routine);
  static void Stop(RoutineHandle handle);
  static bool IsRunning(RoutineHandle handle);
  // Calls the action once after the delay (scaled seconds).
  static RoutineHandle Invoke(std::function<void()> action, float delaySeconds);
  // Calls the action after the delay and then every interval (scaled seconds; an interval of 0
  // or less repeats every frame) until stopped.
  static RoutineHandle InvokeRepeating(std::function<void()> action, float delaySeconds,
                                       float intervalSeconds);

  // Routine bodies behind Invoke and InvokeRepeating, for other hosts (Component).
  static Routine DelayedCall(std::function<void()> action, float delaySeconds);
  static Routine RepeatingCall(std::function<void()> action, float delaySeconds,
                               float intervalSeconds);
};

}  // namespace engine
