// The polled network reachability and its change event. NetworkReachability() answers the
// last polled value (the platform's value on a first read, stored without an event);
// NetworkReachabilityChanged is raised, in adding order on the setting thread, only when the
// value changes. The component polls the platform every 2 s of real time.
// Static members are safe from any thread.
#pragma once

#include "framework/managers/NetworkReachability.h"
#include "framework/utilities/CallbackList.h"

namespace CorvellaGames::Kitsmith::Managers {

class InternetConnectionManager {
 public:
  static Managers::NetworkReachability NetworkReachability();
  // Stores v and raises the change event, unless v equals the stored value.
  static void SetNetworkReachability(Managers::NetworkReachability v);
  static Utilities::CallbackList<Managers::NetworkReachability>& NetworkReachabilityChanged();
};

}  // namespace CorvellaGames::Kitsmith::Managers
