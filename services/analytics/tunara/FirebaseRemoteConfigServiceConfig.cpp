/*
 * Overlays a JSON object on the settings: a key that is present replaces the field of that name,
 * and an absent key leaves the field as it was.
 */
#include "services/analytics/tunara/FirebaseRemoteConfigServiceConfig.h"

#include <nlohmann/json.hpp>

namespace CorvellaGames::TunaraModule {

// Fields are assigned in order, so a wrong type throws with the earlier ones already replaced; an
// explicit null is a wrong type too, not an absent key.
void FirebaseRemoteConfigServiceConfig::Deserialize(const nlohmann::json& json) {
  CustomConfigSettings = json.value("CustomConfigSettings", CustomConfigSettings);
  fetchTimeout = json.value("fetchTimeout", fetchTimeout);
  minimumFetchInterval = json.value("minimumFetchInterval", minimumFetchInterval);
  CustomFetchCacheDuration = json.value("CustomFetchCacheDuration", CustomFetchCacheDuration);
  fetchCacheDuration = json.value("fetchCacheDuration", fetchCacheDuration);
  CustomInitializationTimeoutContext =
      json.value("CustomInitializationTimeoutContext", CustomInitializationTimeoutContext);
  StartTimeoutBeforeFirebaseSdkReady =
      json.value("StartTimeoutBeforeFirebaseSdkReady", StartTimeoutBeforeFirebaseSdkReady);
  StopTimeoutAfterFetchingComplete =
      json.value("StopTimeoutAfterFetchingComplete", StopTimeoutAfterFetchingComplete);
}

}  // namespace CorvellaGames::TunaraModule
