// The states of everything that initializes asynchronously, and why a start failed.
// Initialized and FailedToInitialize are the final states (the two values below 2).
#pragma once

#include <cstdint>

namespace CorvellaGames::Kitsmith {

enum class InitializationResult : int32_t {
  Initialized = 0,
  FailedToInitialize = 1,
  Initializing = 2,
  NotInitialized = 3,
};

enum class FailureReason : int32_t {
  Unknown = 0,  // set at every start
  Disabled = 1,
  Timeout = 2,
  ThirdParty = 3,  // an outside SDK reported an error
  NoInternet = 4,
  InvalidConfig = 5,
  InEditor = 6,
  NoService = 7,  // a module without a registered service
};

inline bool IsFinal(InitializationResult r) {
  return r == InitializationResult::Initialized || r == InitializationResult::FailedToInitialize;
}

const char* ToString(InitializationResult result);  // "Initialized", ...
const char* ToString(FailureReason reason);         // "NoInternet", ...

}  // namespace CorvellaGames::Kitsmith
