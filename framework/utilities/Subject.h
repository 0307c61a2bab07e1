// An observable value: the carrier of every state of the SDK (module states, the paused flag).
// Subscribe calls the new subscriber at once with (true, held value); setting a value that
// differs from the held one stores it and then calls every subscriber with (false, new value),
// in subscription order, on the setting thread. An equal value calls nobody.
// Subscribing and unsubscribing are safe from any thread; the held value is guarded so that a
// read never sees a half-written value, but concurrent setters race as they would on a field.
#pragma once

#include <mutex>
#include <utility>

#include "framework/utilities/CallbackList.h"

namespace CorvellaGames::Kitsmith::Utilities {

template <class T>
class Subject {
 public:
  // The callback type: (init, value); init is true only for the call made by Subscribe.
  using SubscriptionCallback = Callback<bool, T>;

  explicit Subject(T initialValue = T{}) : value_(std::move(initialValue)) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  T Value() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

  // Stores v and tells the subscribers, unless v equals the held value.
  void SetValue(T v) {
    {
      std::lock_guard lock(mutex_);
      if (value_ == v) return;
      value_ = v;
    }
    e_.Raise(false, v);
  }

  Subject& operator=(T v) {
    SetValue(std::move(v));
    return *this;
  }
  operator T() const { return Value(); }

  // Adds the subscriber and calls it at once with (true, held value).
  Connection Subscribe(SubscriptionCallback callback) {
    if (!callback) return {};
    Connection c = e_.Add(callback);
    callback(true, Value());
    return c;
  }

  // Removes the most recent registration of that callback; nothing when it is not there.
  bool Unsubscribe(const SubscriptionCallback& callback) { return e_.Remove(callback); }

  size_t SubscriberCount() const { return e_.Count(); }

 private:
  CallbackList<bool, T> e_;
  mutable std::mutex mutex_;
  T value_;
};

}  // namespace CorvellaGames::Kitsmith::Utilities
