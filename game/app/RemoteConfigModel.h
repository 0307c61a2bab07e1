// Hands out the game's two remote-settable settings assets, both loaded from the resources on
// the first read of either and kept for the run. A missing or damaged asset is reported and
// replaced by one holding the defaults, so the getters never give null. RegisterAssets makes
// both findable by the remote-settings module under their type names (its configList names
// them); the app calls it before the first scene. Main thread.
#pragma once

#include "game/app/RemoteConfigAssets.h"

namespace RemoteConfig {

class RemoteConfigModel {
 public:
  static AdmostRemoteConfig* AdmostData();
  static FirebaseRemoteConfig* FirebaseData();
  // Loads "Config/AdmostRemoteConfig" and "Config/FirebaseRemoteConfig".
  static void Init();
  static bool Loaded();

  // Start-up hook (earliest phase): the two assets in the remote-settings asset directory.
  static void RegisterAssets();
  static void RegisterStartupHooks();

  static void ResetForTests();  // the next read loads again
};

}  // namespace RemoteConfig
