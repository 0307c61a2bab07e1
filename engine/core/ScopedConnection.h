// Ties a subscription to its owner's life: it disconnects when it dies or is assigned over, so a
// destroyed listener is never called. Works with any connection type that has Disconnect() and
// is empty once moved from (the engine's Event and the framework's callback lists).
// Used on the thread that owns the listener; movable, not copyable.
#pragma once

#include <utility>

namespace engine {

template <class ConnectionType>
class ScopedConnectionOf {
 public:
  ScopedConnectionOf() = default;
  ScopedConnectionOf(ConnectionType c) : connection_(std::move(c)) {}
  ScopedConnectionOf(ScopedConnectionOf&& o) noexcept
      : connection_(std::exchange(o.connection_, {})) {}
  ScopedConnectionOf& operator=(ScopedConnectionOf&& o) noexcept {
    if (this != &o) {
      connection_.Disconnect();
      connection_ = std::exchange(o.connection_, {});
    }
    return *this;
  }
  ScopedConnectionOf(const ScopedConnectionOf&) = delete;
  ScopedConnectionOf& operator=(const ScopedConnectionOf&) = delete;
  ~ScopedConnectionOf() { connection_.Disconnect(); }

  void Disconnect() { connection_.Disconnect(); }

 private:
  ConnectionType connection_;
};

}  // namespace engine
