// The few facts of the running app that the SDK reads from the engine.
#pragma once

#include <string>

#include "framework/managers/NetworkReachability.h"

namespace CorvellaGames::Kitsmith::Utilities {

class AppFacts {
 public:
  static std::string ApplicationIdentifier();  // the app's package identifier
  static double RealtimeSinceStartup();        // seconds, unaffected by time scaling
  static Managers::NetworkReachability InternetReachability();  // the platform's current value
};

}  // namespace CorvellaGames::Kitsmith::Utilities
