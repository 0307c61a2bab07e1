/*
 * Ties four config members to their remote names and their asset names through one field table, so
 * a JSON read and a remote update write the same members.
 */
#include "services/presentation/notifications/BellrinConfig.h"

#include <nlohmann/json.hpp>

namespace CorvellaGames::BellrinModule {

BellrinConfig::BellrinConfig() {
  remoteFields_.Add("notificationsEnabled", "Enabled", enabled, /*useAsDefault=*/true)
      .Add("manualNotificationPermissionRequest", "ManualNotificationPermissionRequest",
           ManualNotificationPermissionRequest, true)
      .Add("notificationTimeRangeStart", "timeRangeStart", timeRangeStart, true)
      .Add("notificationTimeRangeEnd", "timeRangeEnd", timeRangeEnd, true);
}

void BellrinConfig::Deserialize(const nlohmann::json& json) {
  ModuleConfig::Deserialize(json);
  // A missing key keeps the default; a value that is not a boolean throws.
  if (auto it = json.find("InternetRequired"); it != json.end()) internetRequired = it->get<bool>();
  remoteFields_.ReadJson(json);
}

}  // namespace CorvellaGames::BellrinModule
