// The few facts of the running app that the SDK reads from the engine.
#pragma once

#include <string>

namespace CorvellaGames::Kitsmith::Utilities {

class AppFacts {
 public:
  static std::string ApplicationIdentifier();  // the app's package identifier
  static double RealtimeSinceStartup();        // seconds, unaffected by time scaling
};

}  // namespace CorvellaGames::Kitsmith::Utilities
