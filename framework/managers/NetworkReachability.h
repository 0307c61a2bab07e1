// The device's internet reachability as the platform reports it (the engine's values:
// NotReachable 0, ReachableViaCarrierDataNetwork 1, ReachableViaLocalAreaNetwork 2). The
// framework treats any value other than NotReachable as online.
#pragma once

#include "engine/app/Application.h"

namespace CorvellaGames::Kitsmith::Managers {

using NetworkReachability = engine::NetworkReachability;

inline const char* ToString(NetworkReachability reachability) {
  return engine::NetworkReachabilityName(reachability);
}

}  // namespace CorvellaGames::Kitsmith::Managers
