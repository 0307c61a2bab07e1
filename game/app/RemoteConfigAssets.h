// The game's two remote-settable settings assets: AdmostRemoteConfig ("Config/AdmostRemoteConfig",
// served by the Admost provider) and FirebaseRemoteConfig ("Config/FirebaseRemoteConfig",
// served by Firebase Remote Config). Each field is listed in the asset's remote-field table
// under its remote key; the constructor sets the defaults, the asset's file then its remote
// values replace them in place. Readers read the fields each time they need them. Main thread.
#pragma once

#include <string>

#include "framework/core/RemoteSetting.h"
#include "game/app/RemoteConfigRecords.h"

class AdmostRemoteConfig : public CorvellaGames::Kitsmith::IRemoteSettingsAsset {
 public:
  static constexpr const char* kService = "AdmostRemoteConfigService";

  AdmostRemoteConfig();
  AdmostRemoteConfig(const AdmostRemoteConfig&) = delete;
  AdmostRemoteConfig& operator=(const AdmostRemoteConfig&) = delete;
  void Init();  // the defaults
  // The asset's own values, by field name; absent fields keep theirs.
  void Deserialize(const nlohmann::json& json) { remoteFields_.ReadJson(json); }

  std::string AudioAdsShowLevelIndexes;
  bool AudiomobEnabled = false;
  bool HeavenHellRemoved = false;
  bool HeavenHellFirstOrderEnabled = false;
  bool ReignsEnabled = false;
  int32_t ReignsMaxFill = 0;
  int32_t ReignsFirstLevel = 0;
  bool OdeeoEnabled = false;
  std::string OdeeoShowLevelIndexes;

  std::string RemoteAssetName() const override { return "AdmostRemoteConfig"; }
  CorvellaGames::Kitsmith::RemoteFieldTable& RemoteFields() override { return remoteFields_; }

 private:
  CorvellaGames::Kitsmith::RemoteFieldTable remoteFields_;
};

class FirebaseRemoteConfig : public CorvellaGames::Kitsmith::IRemoteSettingsAsset {
 public:
  static constexpr const char* kService = "FirebaseRemoteConfigService";

  FirebaseRemoteConfig();
  FirebaseRemoteConfig(const FirebaseRemoteConfig&) = delete;
  FirebaseRemoteConfig& operator=(const FirebaseRemoteConfig&) = delete;
  void Init();  // the defaults, the JSON ones parsed from their default texts
  void Deserialize(const nlohmann::json& json) { remoteFields_.ReadJson(json); }

  bool CrossPromo_Enabled = false;
  CrossPromo CrossPromo_Games;
  MiniLevelStartOrder MiniLevelData;
  ::OpenCollection OpenCollection;
  ::Categories Categories;
  ::AngelShopItemData AngelShopItemData;
  ::TutorialLevel TutorialLevel;
  RemoteSampleNotifications NotificationLocalization;

  std::string RemoteAssetName() const override { return "FirebaseRemoteConfig"; }
  CorvellaGames::Kitsmith::RemoteFieldTable& RemoteFields() override { return remoteFields_; }

 private:
  CorvellaGames::Kitsmith::RemoteFieldTable remoteFields_;
};
