// The notification module's settings asset ("Config/BellrinConfig"): the switch and the daily
// delivery window (hours of the day), all four remote-settable. Loaded once and kept; the
// remote-settings module may overwrite the remote fields in place on the main thread.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "framework/core/ModuleConfig.h"
#include "framework/core/RemoteSetting.h"

namespace CorvellaGames::BellrinModule {

class BellrinConfig : public Kitsmith::ModuleConfig, public Kitsmith::IRemoteSettingsAsset {
 public:
  BellrinConfig();
  BellrinConfig(const BellrinConfig&) = delete;
  BellrinConfig& operator=(const BellrinConfig&) = delete;

  bool enabled = true;                               // "notificationsEnabled"
  bool ManualNotificationPermissionRequest = false;  // read by nothing
  float timeRangeStart = 7.0f;                       // "notificationTimeRangeStart"
  float timeRangeEnd = 22.0f;                        // "notificationTimeRangeEnd"
  bool internetRequired = false;                     // the asset's own "InternetRequired"

  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  bool InternetRequired() const override { return internetRequired; }
  // Reads "AutoInitialize", "Enabled", "InternetRequired" and the remote fields by name.
  void Deserialize(const nlohmann::json& json) override;

  std::string RemoteAssetName() const override { return "BellrinConfig"; }
  Kitsmith::RemoteFieldTable& RemoteFields() override { return remoteFields_; }

 private:
  Kitsmith::RemoteFieldTable remoteFields_;
};

}  // namespace CorvellaGames::BellrinModule
