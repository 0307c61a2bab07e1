/*
 * Reads the setting shared by all module configs; an absent member keeps its current value.
 */
#include "framework/core/ModuleConfig.h"

namespace CorvellaGames::Kitsmith {

void ModuleConfig::Deserialize(const nlohmann::json& json) {
  if (auto it = json.find("AutoInitialize"); it != json.end()) AutoInitialize = it->get<bool>();
}

}  // namespace CorvellaGames::Kitsmith
