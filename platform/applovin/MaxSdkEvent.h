// One callback list of the simulated MAX SDK, as the SDK's C# events: any thread may add or
// remove a handler at any time; Raise calls the handlers added before it began, in order, on
// the raising thread (the SDK's own thread, the main thread, by the simulator's setting).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::applovin {

template <class... Args>
class MaxSdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id for Remove; 0 for an empty handler.
  uint64_t Add(Handler handler) {
    if (!handler) return 0;
    std::lock_guard lock(mutex_);
    uint64_t id = next_++;
    entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return id;
  }
  void Remove(uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }
  void Raise(Args... args) const {
    std::vector<Entry> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = entries_;
    }
    for (const auto& e : snapshot) (*e.handler)(args...);
  }

 private:
  struct Entry {
    uint64_t id;
    std::shared_ptr<Handler> handler;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  uint64_t next_ = 1;
};

}  // namespace platform::applovin
