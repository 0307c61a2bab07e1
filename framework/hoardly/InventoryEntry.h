// The inventory's stored records (InventoryEntry, InventoryPayload, written to the Vaulty store
// "hoardly" under "inventory") and its in-memory entry (ItemEntry). Plain values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/hoardly/Item.h"
#include "framework/vaulty/Codec.h"

namespace CorvellaGames::HoardlyModule {

inline constexpr const char* kHoardlyAssembly =
    "CorvellaGames.Hoardly, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct InventoryEntry {
  std::string itemId;
  int32_t quantity = 0;

  // "item: {0}; quantity: {1}".
  std::string ToString() const;
  bool operator==(const InventoryEntry&) const = default;
  static const VaultyModule::RecordType<InventoryEntry>& VaultyType();
};

// Settings form: {"itemId": "...", "quantity": 3}.
void from_json(const nlohmann::json& json, InventoryEntry& entry);
void to_json(nlohmann::json& json, const InventoryEntry& entry);

struct InventoryPayload {
  bool initialInventoryGiven = false;
  std::vector<InventoryEntry> items;

  bool operator==(const InventoryPayload&) const = default;
  static const VaultyModule::RecordType<InventoryPayload>& VaultyType();
};

struct ItemEntry {
  int32_t quantity = 0;
  std::shared_ptr<Item> item;
};

}  // namespace CorvellaGames::HoardlyModule
