/*
 * Overlays a JSON asset on the Adjust settings. Read writes a field only when its key is present
 * and not null, so the header's defaults survive a sparse asset. The enums pass through an int and
 * are mapped by hand, and the partner list is replaced as a whole.
 */
#include "services/analytics/tracely/adjust/AdjustAnalyticsServiceConfig.h"

#include <nlohmann/json.hpp>

namespace CorvellaGames::TracelyModule {
namespace {
template <class T>
void Read(const nlohmann::json& asset, const char* name, T& field) {
  // A value that cannot convert to T makes get throw, leaving the fields read earlier already
  // changed.
  if (auto it = asset.find(name); it != asset.end() && !it->is_null()) field = it->get<T>();
}
}  // namespace

void AdjustAnalyticsServiceConfig::Deserialize(const nlohmann::json& asset) {
  Read(asset, "androidAppToken", androidAppToken);
  Read(asset, "iosAppToken", iosAppToken);
  Read(asset, "deeplink", deeplink);
  int level = static_cast<int>(LogLevel);
  Read(asset, "AdjustLogLevel", level);
  // A level outside 1 to 7 is ignored: 9 leaves a fresh config at Suppress.
  if (level >= 1 && level <= 7) LogLevel = static_cast<AdjustLogLevel>(level);
  int environment = static_cast<int>(Environment);
  Read(asset, "Environment", environment);
  // Only 0 selects Sandbox; 1, 2 or -1 all give Production.
  Environment = environment == 0 ? AdjustEnvironment::Sandbox : AdjustEnvironment::Production;
  Read(asset, "sendInBackground", sendInBackground);
  Read(asset, "launchDeferredDeeplink", launchDeferredDeeplink);
  Read(asset, "needsCost", needsCost);
  Read(asset, "coppaCompliant", coppaCompliant);
  Read(asset, "linkMe", linkMe);
  Read(asset, "defaultTracker", defaultTracker);
  Read(asset, "preinstallTracking", preinstallTracking);
  Read(asset, "preinstallFilePath", preinstallFilePath);
  Read(asset, "playStoreKidsApp", playStoreKidsApp);
  Read(asset, "adServicesInfoReading", adServicesInfoReading);
  Read(asset, "idfaInfoReading", idfaInfoReading);
  Read(asset, "skAdNetworkHandling", skAdNetworkHandling);
  if (auto it = asset.find("partnerSharingDictonary"); it != asset.end() && it->is_array()) {
    // Even an empty array drops the built-in partners; rows that are not two strings are skipped.
    partnerSharingDictonary.clear();
    for (const auto& row : *it)
      if (row.is_array() && row.size() == 2 && row[0].is_string() && row[1].is_string())
        partnerSharingDictonary.emplace_back(row[0].get<std::string>(), row[1].get<std::string>());
  }
}

}  // namespace CorvellaGames::TracelyModule
