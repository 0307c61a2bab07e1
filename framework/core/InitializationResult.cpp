/*
 * Turns initialization states and failure reasons into fixed text that has static storage, so
 * callers may keep the pointers.
 */
#include "framework/core/InitializationResult.h"

namespace CorvellaGames::Kitsmith {

const char* ToString(InitializationResult result) {
  switch (result) {
    case InitializationResult::Initialized:
      return "Initialized";
    case InitializationResult::FailedToInitialize:
      return "FailedToInitialize";
    case InitializationResult::Initializing:
      return "Initializing";
    case InitializationResult::NotInitialized:
      return "NotInitialized";
  }
  // Reached only by a number outside the enumerators, such as a state cast from 7; the switch has
  // no default.
  return "Unknown";
}

// The text "Unknown" is ambiguous here: it names the real reason FailureReason::Unknown and is
// also the fallback for an unlisted number.
const char* ToString(FailureReason reason) {
  switch (reason) {
    case FailureReason::Unknown:
      return "Unknown";
    case FailureReason::Disabled:
      return "Disabled";
    case FailureReason::Timeout:
      return "Timeout";
    case FailureReason::ThirdParty:
      return "ThirdParty";
    case FailureReason::NoInternet:
      return "NoInternet";
    case FailureReason::InvalidConfig:
      return "InvalidConfig";
    case FailureReason::InEditor:
      return "InEditor";
    case FailureReason::NoService:
      return "NoService";
  }
  return "Unknown";
}

}  // namespace CorvellaGames::Kitsmith
