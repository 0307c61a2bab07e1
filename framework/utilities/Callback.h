// A callable with an identity, so that a list can remove "the same callback" again: two
// Callbacks are equal when one is a copy of the other, or when both were bound with Bind to the
// same object and the same member function (what C# calls the same target and method).
// Immutable after construction; copies may be used from any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace CorvellaGames::Kitsmith::Utilities {

namespace detail {
inline uint64_t NextCallbackId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  // Any invocable; the new Callback has an identity of its own (equal only to its copies).
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                              !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                              std::is_invocable_v<F&, Args...>>>
  Callback(F&& f) : fn_(std::forward<F>(f)) {
    if (fn_) id_ = detail::NextCallbackId();
  }

  // A member function on an object: equal to every other Bind of the same object and method.
  template <class T, class R>
  static Callback Bind(T* target, R (T::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer too large");
    Callback c;
    if (!target) return c;
    c.fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    c.target_ = target;
    c.type_ = &typeid(T);
    std::memcpy(c.method_.data(), &method, sizeof(method));
    return c;
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }

  void operator()(Args... args) const {
    if (fn_) fn_(std::forward<Args>(args)...);
  }

  bool operator==(const Callback& other) const {
    if (!fn_ || !other.fn_) return !fn_ && !other.fn_;
    if (target_ || other.target_)
      return target_ == other.target_ && type_ == other.type_ && method_ == other.method_;
    return id_ == other.id_;
  }

 private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

  std::function<void(Args...)> fn_;
  uint64_t id_ = 0;               // identity of a plain invocable and its copies
  const void* target_ = nullptr;  // identity of a Bind: object, its type and the method
  const std::type_info* type_ = nullptr;
  MethodBytes method_{};
};

}  // namespace CorvellaGames::Kitsmith::Utilities
