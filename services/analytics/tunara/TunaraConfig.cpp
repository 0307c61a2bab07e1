/*
 * Overlays the JSON asset on the values already held: an absent key leaves its member alone, a
 * present one replaces the whole map or list without merging, and a wrong type throws.
 */
#include "services/analytics/tunara/TunaraConfig.h"

#include <nlohmann/json.hpp>

namespace CorvellaGames::TunaraModule {

void TunaraConfig::Deserialize(const nlohmann::json& json) {
  SimpleModuleConfig::Deserialize(json);
  if (auto it = json.find("defaultProvider"); it != json.end())
    defaultProvider = it->get<std::string>();
  if (auto it = json.find("settingProviderMap"); it != json.end())
    settingProviderMap = it->get<std::map<std::string, std::string>>();
  if (auto it = json.find("configList"); it != json.end())
    configList = it->get<std::vector<std::string>>();
}

}  // namespace CorvellaGames::TunaraModule
