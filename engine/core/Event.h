// A typed callback list. Subscribe returns a Connection that can be dropped; a ScopedConnection
// drops itself when its owner dies, so a destroyed listener is never called. Raise calls the
// listeners subscribed when it began, in subscription order, on the raising thread (the engine
// raises its events on the main thread); a listener dropped during a raise is not called.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ScopedConnection.h"

namespace engine {

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<bool> alive) : alive_(std::move(alive)) {}
  void Disconnect() {
    if (auto a = alive_.lock()) *a = false;
    alive_.reset();
  }
  bool Connected() const {
    auto a = alive_.lock();
    return a && *a;
  }

 private:
  std::weak_ptr<bool> alive_;
};

using ScopedConnection = ScopedConnectionOf<Connection>;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Connection Subscribe(Listener listener) {
    auto entry = std::make_shared<Entry>();
    entry->listener = std::move(listener);
    entry->alive = std::make_shared<bool>(true);
    Compact();
    entries_.push_back(entry);
    return Connection(entry->alive);
  }

  void Raise(Args... args) const {
    auto snapshot = entries_;
    for (const auto& e : snapshot)
      if (*e->alive) e->listener(args...);
  }

  size_t ListenerCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += *e->alive ? 1 : 0;
    return n;
  }
  void Clear() {
    for (auto& e : entries_) *e->alive = false;
    entries_.clear();
  }

 private:
  struct Entry {
    Listener listener;
    std::shared_ptr<bool> alive;
  };
  void Compact() {
    std::erase_if(entries_, [](const auto& e) { return !*e->alive; });
  }
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
