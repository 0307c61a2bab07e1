// The inventory's settings asset ("Config/HoardlyConfig"): the switch, the item catalogue, the
// initial inventory given on the first run (remote-settable under "initialInventory") and
// AutoSave. Loaded once and kept for the run; the remote-settings module may overwrite
// initialInventory in place on the main thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/ModuleConfig.h"
#include "framework/core/RemoteSetting.h"
#include "framework/hoardly/InventoryEntry.h"
#include "framework/hoardly/Item.h"

namespace CorvellaGames::HoardlyModule {

// The inventory needs no network.
class HoardlyConfig : public Kitsmith::SimpleModuleConfig<false>,
                      public Kitsmith::IRemoteSettingsAsset {
 public:
  HoardlyConfig();
  HoardlyConfig(const HoardlyConfig&) = delete;
  HoardlyConfig& operator=(const HoardlyConfig&) = delete;

  std::map<std::string, std::shared_ptr<Item>> itemDatabase;  // id -> item, in key order
  std::vector<InventoryEntry> initialInventory;
  bool AutoSave = true;

  // Reads "Enabled", "AutoInitialize", "AutoSave", "itemDatabase" (an object of id to
  // {"title", "consumable", "maxQuantity", "creatingInstance"}; the key is the id) and the
  // remote fields by their names.
  void Deserialize(const nlohmann::json& json) override;

  std::string RemoteAssetName() const override { return "HoardlyConfig"; }
  Kitsmith::RemoteFieldTable& RemoteFields() override { return remoteFields_; }

 private:
  Kitsmith::RemoteFieldTable remoteFields_;
};

}  // namespace CorvellaGames::HoardlyModule
