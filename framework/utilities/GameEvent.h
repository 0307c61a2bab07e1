// A parameterless event (the global Save event is one). Raise calls the subscribers in the
// order they subscribed, on the raising thread; without subscribers it does nothing.
// Subscribing is safe from any thread (see CallbackList).
#pragma once

#include "framework/utilities/CallbackList.h"

namespace CorvellaGames::Kitsmith::Utilities {

class GameEvent {
 public:
  using Handler = Callback<>;

  Connection Subscribe(Handler callback) { return e_.Add(std::move(callback)); }
  bool Unsubscribe(const Handler& callback) { return e_.Remove(callback); }
  void Raise() const { e_.Raise(); }
  size_t SubscriberCount() const { return e_.Count(); }

 private:
  CallbackList<> e_;
};

}  // namespace CorvellaGames::Kitsmith::Utilities
