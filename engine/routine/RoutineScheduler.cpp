/*
 * Runs coroutines in reusable slots and parks them in queues until a frame phase, a time, a
 * condition or another routine wakes them. Starting or waking a routine goes through Resume, which
 * runs it to its next wait; the awaiters call back into Park to queue it, and Finish frees the
 * slot and wakes whoever waited. Queues hold tickets rather than coroutine handles, so stopping a
 * routine needs no search: its old entries fail the Waiting test and are dropped. SetClock must
 * come before each frame's Run calls, which compare against its frame number and times.
 */
#include "engine/routine/RoutineScheduler.h"

#include <atomic>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/app/Engine.h"

namespace engine {
namespace {
// Tells one scheduler from the next, so a wake token made under an earlier Engine is not honoured
// by a later one.
std::atomic<uint64_t> nextSerial{1};
}

RoutineScheduler::RoutineScheduler() : serial_(nextSerial++) {}

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

RoutineScheduler* RoutineScheduler::Current() {
  Engine* e = Engine::Current();
  return e ? &e->Routines() : nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId host) {
  if (!routine.Valid()) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Taken only after the vector has grown, and not used after Resume, which may grow it again.
  Slot& s = slots_[index];
  s.handle = routine.Release();
  s.handle.promise().scheduler = this;
  s.handle.promise().slot = index;
  s.live = true;
  s.running = false;
  s.stopRequested = false;
  s.host = host;
  s.ownedChild = {};
  s.waiters.clear();
  ++live_;
  // Built before Resume, because a routine that ends without waiting frees its slot and raises the
  // generation; the returned handle then correctly reads as not running.
  RoutineHandle handle{index, s.generation};
  Resume(index);
  return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  return h.generation != 0 && h.index < slots_.size() && slots_[h.index].live &&
         slots_[h.index].generation == h.generation;
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (!IsRunning(h)) return;
  Slot& s = slots_[h.index];
  if (s.running) {
    s.stopRequested = true;  // it is on the stack: end it once it suspends
    return;
  }
  Finish(h.index, true);
}

void RoutineScheduler::StopAll() {
  // Goes by index because destructors run by Finish may start routines and grow slots_.
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) {
      if (slots_[i].running)
        slots_[i].stopRequested = true;
      else
        Finish(i, true);
    }
}

// The frame number must change from frame to frame, or entries parked last frame would pass for
// this frame's and stay parked.
void RoutineScheduler::SetClock(uint64_t frame, double time, double realtime) {
  frame_ = frame;
  time_ = time;
  realtime_ = realtime;
}

RoutineScheduler::Ticket RoutineScheduler::TicketOf(uint32_t slot) const {
  return {slot, slots_[slot].generation, slots_[slot].ticket};
}

// The generation rejects a slot reused by another routine, the ticket an older wait of the same
// routine. A routine parked with ticket 5 moves to 6 when resumed, so a leftover entry with 5 does
// nothing.
bool RoutineScheduler::Waiting(const Ticket& t) const {
  if (t.index >= slots_.size()) return false;
  const Slot& s = slots_[t.index];
  return s.live && !s.running && s.generation == t.generation && s.ticket == t.ticket;
}

void RoutineScheduler::Resume(uint32_t index) {
  Routine::CoroutineHandle h = slots_[index].handle;
  // While this is set, Stop only leaves a request, so the slot is not freed under the executing
  // coroutine.
  slots_[index].running = true;
  ++slots_[index].ticket;  // every earlier parking spot of this routine is now stale
  h.resume();
  // The routine may have started others meanwhile: slots_ can have grown, re-read it.
  Slot& s = slots_[index];
  s.running = false;
  // A routine that reached its end counts as finished even if a stop was requested during its last
  // stretch.
  if (h.done() || s.stopRequested) Finish(index, !h.done());
}

void RoutineScheduler::Finish(uint32_t index, bool stopped) {
  // What is needed later is copied out and the slot is freed before the frame is destroyed, since
  // destructors may reuse the slot or move the vector. The exception must also be copied, as it
  // lives in the promise.
  Slot& s = slots_[index];
  Routine::CoroutineHandle h = s.handle;
  std::exception_ptr error = h.promise().error;
  RoutineHandle child = s.ownedChild;
  std::vector<Ticket> waiters = std::move(s.waiters);
  s.waiters.clear();
  s.live = false;
  s.handle = {};
  // Skips 0 on wrap-around, because 0 marks a handle to no routine.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(index);
  --live_;
  h.destroy();  // runs the frame's destructors; may stop or start other routines
  if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log::Exception(std::string("Routine ended with an exception: ") + e.what());
    } catch (...) {
      Log::Exception("Routine ended with an unknown exception");
    }
  }
  // Ends nested children in turn. This routine is among the child's waiters, but its slot is no
  // longer live, so the child's Finish does not wake it.
  if (stopped) Stop(child);
  // A routine that ended by exception also wakes its waiters here: the error is logged, not passed
  // on to them.
  for (const Ticket& w : waiters) {
    if (!Waiting(w)) continue;
    if (stopped)
      nextFrame_.push_back({frame_, w});  // no re-entry from inside Stop: wake next frame
    else
      Resume(w.index);
  }
}

// Returning true suspends the routine; false lets it carry on at once. The frame number stored
// with an entry lets the Run methods tell waits begun in this frame from older ones.
bool RoutineScheduler::Park(uint32_t slot, const Routine::Awaiter& a) {
  using K = Routine::Awaiter::Kind;
  Ticket t = TicketOf(slot);
  switch (a.kind) {
    case K::NextFrame:
      nextFrame_.push_back({frame_, t});
      return true;
    case K::EndOfFrame:
      endOfFrame_.push_back({frame_, t});
      return true;
    case K::FixedStep:
      fixedStep_.push_back({frame_, t});
      return true;
    case K::Seconds:
      // At time 10, a wait of 0.5 is due at 10.5.
      scaledTimers_.push({time_ + a.seconds, seq_++, frame_, t});
      return true;
    case K::RealSeconds:
      realTimers_.push({realtime_ + a.seconds, seq_++, frame_, t});
      return true;
    case K::Condition:
      conditions_.push_back({frame_, t, a.condition});
      return true;
    case K::Routine:
      // Waiting for a routine that has ended, or for itself, would not be woken by anything, so
      // neither suspends.
      if (!IsRunning(a.target) || a.target.index == slot) return false;
      slots_[a.target.index].waiters.push_back(t);
      return true;
  }
  return false;
}

// The child runs to its first wait inside Start, which may grow slots_, so the slots are indexed
// afresh afterwards. Recording the child lets a stop of the outer routine reach it.
bool RoutineScheduler::ParkOnChild(uint32_t slot, Routine&& child) {
  ObjectId host = slots_[slot].host;
  RoutineHandle started = Start(std::move(child), host);
  if (!IsRunning(started)) return false;  // it finished synchronously
  slots_[slot].ownedChild = started;
  slots_[started.index].waiters.push_back(TicketOf(slot));
  return true;
}

// Puts nothing in a queue: the routine sleeps until the token comes back through
// ResumeFromOutside.
RoutineScheduler::WakeToken RoutineScheduler::ParkForOutside(uint32_t slot) {
  return {serial_, {slot, slots_[slot].generation}, slots_[slot].ticket};
}

// Resumes the routine directly on the calling thread. A token works once, because resuming changes
// the ticket; late or repeated calls do nothing.
void RoutineScheduler::ResumeFromOutside(const WakeToken& token) {
  RoutineScheduler* s = Current();
  if (!s || s->serial_ != token.scheduler) return;
  Ticket t{token.routine.index, token.routine.generation, token.ticket};
  if (s->Waiting(t)) s->Resume(t.index);
}

void RoutineScheduler::RunFramed(std::vector<Framed>& list, bool sameFrameToo) {
  if (list.empty()) return;
  std::vector<Framed> batch;
  // Swapping the list out means a routine that waits for the same phase again lands in the fresh
  // list and runs at the next call, not in this loop.
  batch.swap(list);
  for (const Framed& f : batch) {
    if (!sameFrameToo && f.frame == frame_) {
      list.push_back(f);  // parked this frame: its "next frame" is still ahead
      continue;
    }
    if (Waiting(f.who)) Resume(f.who.index);
  }
}

// An entry at the top that was parked this frame ends the pass, so a loop of zero-second waits
// advances once a frame instead of spinning here.
void RoutineScheduler::RunTimers(TimerHeap& heap, double now) {
  while (!heap.empty()) {
    const Timed& top = heap.top();
    // The tolerance keeps sums of frame times from waking a frame late.
    if (top.wake > now + 1e-6 || top.frame == frame_) break;
    // Copied and popped before resuming, since the routine may push new timers.
    Ticket who = top.who;
    heap.pop();
    if (Waiting(who)) Resume(who.index);
  }
}

void RoutineScheduler::RunFixedStep() {
  // One frame can hold several fixed steps, so waits parked in the same frame count as well.
  RunFramed(fixedStep_, true);
}

// Next-frame waits go first, then scaled timers, real timers and conditions. A routine woken early
// in this order that then waits on a condition is kept for the next frame, as its condition was
// already tested when it began waiting.
void RoutineScheduler::RunUpdate() {
  RunFramed(nextFrame_, false);
  RunTimers(scaledTimers_, time_);
  RunTimers(realTimers_, realtime_);
  if (!conditions_.empty()) {
    std::vector<Conditional> batch;
    batch.swap(conditions_);
    std::vector<Conditional> keep;
    for (auto& c : batch) {
      // Tested at each entry because a routine resumed earlier in this pass may have stopped this
      // one.
      if (!Waiting(c.who)) continue;
      bool holds = false;
      if (c.frame != frame_) {
        try {
          holds = c.condition();
        } catch (const std::exception& e) {
          Log::Exception(std::string("Routine wait condition threw: ") + e.what());
          // A throwing condition ends the routine that waits on it; the remaining conditions still
          // get their turn.
          Stop({c.who.index, c.who.generation});
          continue;
        }
      }
      if (holds)
        Resume(c.who.index);
      else
        keep.push_back(std::move(c));
    }
    for (auto& c : conditions_) keep.push_back(std::move(c));  // parked during this pass
    conditions_.swap(keep);
  }
}

void RoutineScheduler::RunEndOfFrame() {
  // Accepts waits parked in the current frame, since its end is still ahead.
  RunFramed(endOfFrame_, true);
}

// --- awaiters and handles -------------------------------------------------------------------

bool Routine::Awaiter::await_ready() const noexcept {
  // Only a condition can skip suspension here; the other kinds are decided in Park.
  return kind == Kind::Condition && condition && condition();
}

bool Routine::Awaiter::await_suspend(CoroutineHandle h) {
  auto& p = h.promise();
  // Start sets the scheduler before the first resume; without one, the routine runs on without
  // waiting.
  return p.scheduler && p.scheduler->Park(p.slot, *this);
}

bool Routine::ChildAwaiter::await_suspend(CoroutineHandle h) {
  auto& p = h.promise();
  return p.scheduler && p.scheduler->ParkOnChild(p.slot, std::move(*child));
}

// Handles carry no scheduler and are looked up in the current one; with no Engine, nothing is
// running.
bool RoutineHandle::IsRunning() const {
  RoutineScheduler* s = RoutineScheduler::Current();
  return s && s->IsRunning(*this);
}

void RoutineHandle::Stop() const {
  if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(*this);
}

// A dropped routine has executed none of its body, as coroutines here begin suspended.
RoutineHandle Routines::Start(Routine routine) {
  RoutineScheduler* s = RoutineScheduler::Current();
  if (!s) {
    Log::Error("Routines::Start needs a running Engine; the routine was dropped.");
    return {};
  }
  return s->Start(std::move(routine));
}

void Routines::Stop(RoutineHandle handle) {
  handle.Stop();
}

bool Routines::IsRunning(RoutineHandle handle) {
  return handle.IsRunning();
}

// The action is taken by value so that it lives in the coroutine frame across the wait.
Routine Routines::DelayedCall(std::function<void()> action, float delaySeconds) {
  co_await WaitForSeconds{delaySeconds};
  if (action) action();
}

// Ends only when stopped or when the action throws. Each interval counts from the frame that made
// the call: with an interval of 0.5, a call at 1.02 makes the next one due at 1.52.
Routine Routines::RepeatingCall(std::function<void()> action, float delaySeconds,
                                float intervalSeconds) {
  co_await WaitForSeconds{delaySeconds};
  for (;;) {
    if (action) action();
    if (intervalSeconds > 0.f)
      co_await WaitForSeconds{intervalSeconds};
    else
      co_await NextFrame{};
  }
}

RoutineHandle Routines::Invoke(std::function<void()> action, float delaySeconds) {
  return Start(DelayedCall(std::move(action), delaySeconds));
}

RoutineHandle Routines::InvokeRepeating(std::function<void()> action, float delaySeconds,
                                        float intervalSeconds) {
  return Start(RepeatingCall(std::move(action), delaySeconds, intervalSeconds));
}

}  // namespace engine
