// The device's internet reachability as the platform reports it. The framework treats any
// value other than NotReachable as online.
#pragma once

#include <cstdint>

namespace CorvellaGames::Kitsmith::Managers {

enum class NetworkReachability : int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

const char* ToString(NetworkReachability reachability);  // "NotReachable", ...

}  // namespace CorvellaGames::Kitsmith::Managers
