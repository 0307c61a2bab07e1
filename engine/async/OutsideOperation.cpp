#include "engine/async/OutsideOperation.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {

std::atomic<int>& Count() {
  static std::atomic<int> count{0};
  return count;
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
    Finish();
    active_ = std::exchange(other.active_, false);
    what_ = std::move(other.what_);
  }
  return *this;
}

void OutsideOperation::Finish() {
  if (!active_) return;
  active_ = false;
  Count().fetch_sub(1, std::memory_order_acq_rel);
}

int OutsideOperation::InFlight() { return Count().load(std::memory_order_acquire); }

}  // namespace engine
