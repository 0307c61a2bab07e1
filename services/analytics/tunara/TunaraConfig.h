// The remote-settings module's settings asset ("Config/TunaraConfig"): the switch, the
// provider that serves each remote key, and the settings assets initialized before the first
// scene (named by type in the asset; registered assets are appended at run time). Loaded once
// and kept; main thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/ModuleConfig.h"
#include "framework/core/RemoteSetting.h"

namespace CorvellaGames::TunaraModule {

// Tunara checks the network itself, so InternetRequired is false.
class TunaraConfig : public Kitsmith::SimpleModuleConfig<false> {
 public:
  std::string defaultProvider = "FirebaseRemoteConfigService";  // kept; the passes ignore it
  std::map<std::string, std::string> settingProviderMap;        // remote key -> provider name
  // The settings assets initialized before the first scene, by name (their type names; found
  // through RemoteSettingsGate's asset directory). The module appends registered assets to its
  // own list (Tunara::ConfigList).
  std::vector<std::string> configList;

  // Reads "Enabled", "AutoInitialize", "defaultProvider", "settingProviderMap" (an object of
  // key to provider name) and "configList" (a list of asset names).
  void Deserialize(const nlohmann::json& json) override;
};

}  // namespace CorvellaGames::TunaraModule
