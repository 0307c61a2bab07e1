/*
 * Supplies a fixed package identifier and a running time in seconds.
 */
#include "framework/utilities/AppFacts.h"

#include <chrono>

namespace CorvellaGames::Kitsmith::Utilities {

std::string AppFacts::ApplicationIdentifier() {
  return "com.corvellagames.souljudge";
}

double AppFacts::RealtimeSinceStartup() {
  static const auto start = std::chrono::steady_clock::now();
  // steady_clock never runs backwards, so differences between two readings hold even when the
  // system time changes.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Managers::NetworkReachability AppFacts::InternetReachability() {
  return Managers::NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace CorvellaGames::Kitsmith::Utilities
