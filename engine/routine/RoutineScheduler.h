// Owns every running routine of one Engine and resumes them at their points of the frame:
// fixed-step waits after FixedUpdate, next-frame, timer and condition waits after Update, and
// end-of-frame waits after rendering. Timers sit in two min-heaps (scaled and real time), so a
// frame costs nothing for routines that do not wake. Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The scheduler of the current Engine, or null.
  static RoutineScheduler* Current();

  // Runs the routine up to its first wait. The host is the component that owns it (or none).
  RoutineHandle Start(Routine routine, ObjectId host = {});
  void Stop(RoutineHandle handle);
  bool IsRunning(RoutineHandle handle) const;
  void StopAll();
  size_t RunningCount() const { return live_; }

  // The frame loop's clock and its resumption points.
  void SetClock(uint64_t frame, double time, double realtime);
  void RunFixedStep();
  void RunUpdate();
  void RunEndOfFrame();

  // Used by awaiters. Each returns false when the routine should go on without suspending.
  bool Park(uint32_t slot, const Routine::Awaiter& awaiter);
  bool ParkOnChild(uint32_t slot, Routine&& child);
  // An outside wake-up (a task completing): returns a token for ResumeFromOutside.
  struct WakeToken {
    uint64_t scheduler = 0;
    RoutineHandle routine;
    uint32_t ticket = 0;
  };
  WakeToken ParkForOutside(uint32_t slot);
  // Resumes the routine if it is still parked on that token; safe after the engine is gone.
  static void ResumeFromOutside(const WakeToken& token);

 private:
  struct Ticket {
    uint32_t index;
    uint32_t generation;
    uint32_t ticket;
  };
  struct Slot {
    Routine::CoroutineHandle handle;
    uint32_t generation = 1;
    uint32_t ticket = 0;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    ObjectId host;
    RoutineHandle ownedChild;
    std::vector<Ticket> waiters;
  };
  struct Timed {
    double wake;
    uint64_t seq;
    uint64_t frame;
    Ticket who;
    bool operator>(const Timed& o) const { return wake != o.wake ? wake > o.wake : seq > o.seq; }
  };
  struct Framed {
    uint64_t frame;
    Ticket who;
  };
  struct Conditional {
    uint64_t frame;
    Ticket who;
    std::function<bool()> condition;
  };
  using TimerHeap = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;

  Ticket TicketOf(uint32_t slot) const;
  bool Waiting(const Ticket& t) const;
  void Resume(uint32_t index);
  void Finish(uint32_t index, bool stopped);
  void RunFramed(std::vector<Framed>& list, bool sameFrameToo);
  void RunTimers(TimerHeap& heap, double now);

  uint64_t serial_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  uint64_t frame_ = 0;
  double time_ = 0.0;
  double realtime_ = 0.0;
  uint64_t seq_ = 0;
  std::vector<Framed> nextFrame_, endOfFrame_, fixedStep_;
  std::vector<Conditional> conditions_;
  TimerHeap scaledTimers_, realTimers_;
};

}  // namespace engine
