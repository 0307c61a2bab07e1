/*
 * Fills the inventory's settings from JSON: plain fields are read here by key, while
 * initialInventory goes through the remote field table that the constructor binds it to.
 */
#include "framework/hoardly/HoardlyConfig.h"

#include <nlohmann/json.hpp>

namespace CorvellaGames::HoardlyModule {

HoardlyConfig::HoardlyConfig() {
  remoteFields_.AddJson("initialInventory", "initialInventory", initialInventory,
                        /*useAsDefault=*/false, "List<InventoryEntry>");
}

void HoardlyConfig::Deserialize(const nlohmann::json& json) {
  SimpleModuleConfig::Deserialize(json);
  if (auto it = json.find("AutoSave"); it != json.end()) AutoSave = it->get<bool>();
  if (auto it = json.find("itemDatabase"); it != json.end()) {
    itemDatabase.clear();
    for (const auto& [id, entry] : it->items()) {
      auto item = std::make_shared<Item>();
      entry.get_to(*item);
      // Set after get_to, so the map key wins over an "id" inside the entry.
      item->id = id;
      itemDatabase[id] = std::move(item);
    }
  }
  remoteFields_.ReadJson(json);
}

}  // namespace CorvellaGames::HoardlyModule
