// The pending or finished answer of a regulation lookup. Completes once; continuations run on
// the main thread (at once when it is already complete). Main-thread only; shared between the
// lookup that completes it and the consent module that races it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "services/consent/Area.h"

namespace CorvellaGames::DataUsageConsent {

class AreaTask {
 public:
  static std::shared_ptr<AreaTask> Pending() { return std::make_shared<AreaTask>(); }
  static std::shared_ptr<AreaTask> FromResult(Area area) {
    auto task = Pending();
    task->Complete(area);
    return task;
  }

  bool IsCompleted() const { return result_.has_value(); }
  Area Result() const { return result_.value_or(Area::Safe); }

  void ContinueWith(std::function<void(Area)> continuation) {
    if (result_) {
      continuation(*result_);
    } else {
      continuations_.push_back(std::move(continuation));
    }
  }

  // Later calls are ignored: a task completes once.
  void Complete(Area area) {
    if (result_) return;
    result_ = area;
    auto continuations = std::move(continuations_);
    continuations_.clear();
    for (auto& continuation : continuations) continuation(area);
  }

 private:
  std::optional<Area> result_;
  std::vector<std::function<void(Area)>> continuations_;
};

}  // namespace CorvellaGames::DataUsageConsent
