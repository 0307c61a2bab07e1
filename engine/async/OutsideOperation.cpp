/*
 * Keeps one atomic count for the process, raised by Begin and lowered once per token by Finish,
 * whether called directly, by the destructor or by move assignment. The mutex and condition
 * variable serve only to wake waiters; the count itself is changed without them.
 */
#include "engine/async/OutsideOperation.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace engine {
namespace {

std::atomic<int>& Count() {
  static std::atomic<int> count{0};
  return count;
}

// Wakes WaitForNone when the count drops to zero. Never destroyed: tokens may be dropped by
// threads that end after main's statics.
struct Quiet {
  std::mutex mutex;
  std::condition_variable none;
};

Quiet& Q() {
  static Quiet* quiet = new Quiet();
  return *quiet;
}

}  // namespace

OutsideOperation OutsideOperation::Begin(std::string_view what) {
  OutsideOperation op;
  op.active_ = true;
  op.what_ = std::string(what);
  Count().fetch_add(1, std::memory_order_acq_rel);
  return op;
}

OutsideOperation::OutsideOperation(OutsideOperation&& other) noexcept
    : active_(std::exchange(other.active_, false)), what_(std::move(other.what_)) {}

OutsideOperation& OutsideOperation::operator=(OutsideOperation&& other) noexcept {
  if (this != &other) {
    // The operation held so far must be uncounted before its flag is overwritten, or the count
    // would never return to zero.
    Finish();
    active_ = std::exchange(other.active_, false);
    what_ = std::move(other.what_);
  }
  return *this;
}

void OutsideOperation::Finish() {
  if (!active_) return;
  active_ = false;
  // fetch_sub returns the value before the subtraction, so 1 means this was the last operation;
  // going from 3 to 2 wakes nobody.
  if (Count().fetch_sub(1, std::memory_order_acq_rel) == 1) {
    // A waiter holds this mutex from its check of the count until it sleeps, so taking it here
    // keeps the notification from falling in between and being lost.
    std::lock_guard lock(Q().mutex);
    Q().none.notify_all();
  }
}

int OutsideOperation::InFlight() {
  return Count().load(std::memory_order_acquire);
}

bool OutsideOperation::WaitForNone(std::chrono::steady_clock::duration maxWait) {
  std::unique_lock lock(Q().mutex);
  return Q().none.wait_for(lock, maxWait, [] { return InFlight() <= 0; });
}

}  // namespace engine
