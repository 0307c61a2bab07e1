// The Firebase provider's settings asset ("Config/FirebaseRemoteConfigServiceConfig"): the
// SDK's fetch time-out and minimum fetch interval, the fetch's cache expiration (all in
// milliseconds) and which time-out context covers which part of the start. Loaded once and
// kept; main thread.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace CorvellaGames::TunaraModule {

struct FirebaseRemoteConfigServiceConfig {
  bool CustomConfigSettings = true;  // apply the two settings below before fetching
  uint64_t fetchTimeout = 5000;
  uint64_t minimumFetchInterval = 42;
  bool CustomFetchCacheDuration = true;  // fetch with fetchCacheDuration, not the SDK's default
  uint64_t fetchCacheDuration = 5000;
  bool CustomInitializationTimeoutContext = false;  // "FirebaseRemoteConfigService" context
  bool StartTimeoutBeforeFirebaseSdkReady = false;
  bool StopTimeoutAfterFetchingComplete = false;

  // Reads the fields by their names; throws nlohmann::json::exception on a wrong type.
  void Deserialize(const nlohmann::json& json);
};

}  // namespace CorvellaGames::TunaraModule
