// The framework's event lists (module states, Subject, GameEvent, reachability, time-outs).
// The list is immutable: Add and Remove build a new one and swap it in with a compare-and-swap
// loop, so any thread may subscribe or unsubscribe at any time, with no lock. Raise calls the
// list as it stood when the raise began, in the order of adding, on the raising thread; a
// callback added during a raise is not called by that raise. A callback that throws is reported
// on the engine's exception channel and the others still run.
// The list may die before its Connections: a Connection to a dead list does nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/core/ScopedConnection.h"
#include "framework/utilities/Callback.h"

namespace CorvellaGames::Kitsmith::Utilities {

namespace detail {
struct CallbackListCore {
  virtual ~CallbackListCore() = default;
  virtual bool RemoveToken(uint64_t token) = 0;
};
}  // namespace detail

// A handle on one registration; Disconnect removes exactly that registration.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::CallbackListCore> list, uint64_t token)
      : list_(std::move(list)), token_(token) {}

  // True when the registration was still there and is now gone.
  bool Disconnect() {
    auto list = list_.lock();
    list_.reset();
    return list && list->RemoveToken(token_);
  }
  bool Connected() const { return !list_.expired() && token_ != 0; }

 private:
  std::weak_ptr<detail::CallbackListCore> list_;
  uint64_t token_ = 0;
};

// Disconnects when it dies, so a destroyed listener is never called.
using ScopedConnection = engine::ScopedConnectionOf<Connection>;

template <class... Args>
class CallbackList {
 public:
  using Handler = Callback<Args...>;

  CallbackList() : core_(std::make_shared<Core>()) {}
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  // Appends the callback (an empty one is ignored and gives an unconnected Connection).
  Connection Add(Handler handler) {
    if (!handler) return {};
    uint64_t token = core_->nextToken.fetch_add(1, std::memory_order_relaxed);
    core_->Update([&](Entries& entries) {
      entries.push_back({token, handler});
      return true;
    });
    return Connection(core_, token);
  }

  // Removes the most recent registration equal to the callback; false when there is none.
  bool Remove(const Handler& handler) {
    return core_->Update([&](Entries& entries) {
      for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->handler == handler) {
          entries.erase(std::next(it).base());
          return true;
        }
      }
      return false;
    });
  }

  bool Contains(const Handler& handler) const {
    for (const auto& e : *core_->Snapshot())
      if (e.handler == handler) return true;
    return false;
  }

  size_t Count() const { return core_->Snapshot()->size(); }
  bool Empty() const { return Count() == 0; }
  void Clear() {
    core_->Update([](Entries& entries) {
      entries.clear();
      return true;
    });
  }

  // Calls the callbacks registered when the raise began, in order.
  void Raise(Args... args) const {
    auto snapshot = core_->Snapshot();
    for (const auto& entry : *snapshot) {
      try {
        entry.handler(args...);
      } catch (const std::exception& e) {
        engine::Log::Exception(std::string("A callback threw: ") + e.what());
      } catch (...) {
        engine::Log::Exception("A callback threw an unknown exception");
      }
    }
  }

 private:
  struct Entry {
    uint64_t token;
    Handler handler;
  };
  using Entries = std::vector<Entry>;

  struct Core final : detail::CallbackListCore {
    std::atomic<std::shared_ptr<const Entries>> list{std::make_shared<const Entries>()};
    std::atomic<uint64_t> nextToken{1};

    std::shared_ptr<const Entries> Snapshot() const { return list.load(std::memory_order_acquire); }

    // Builds a changed copy and swaps it in; retries when another thread swapped first.
    template <class Change>
    bool Update(Change&& change) {
      auto current = list.load(std::memory_order_acquire);
      while (true) {
        auto next = std::make_shared<Entries>(*current);
        if (!change(*next)) return false;
        std::shared_ptr<const Entries> frozen = std::move(next);
        if (list.compare_exchange_weak(current, frozen, std::memory_order_acq_rel,
                                       std::memory_order_acquire))
          return true;
      }
    }

    bool RemoveToken(uint64_t token) override {
      return Update([&](Entries& entries) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
          if (it->token == token) {
            entries.erase(it);
            return true;
          }
        }
        return false;
      });
    }
  };

  std::shared_ptr<Core> core_;
};

}  // namespace CorvellaGames::Kitsmith::Utilities
