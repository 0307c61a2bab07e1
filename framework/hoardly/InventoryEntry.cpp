/*
 * Describes the stored inventory records to Vaulty and converts single entries to and from the
 * settings JSON. The two forms are independent: VaultyType pairs name strings with C++ members,
 * while from_json and to_json use their own keys.
 */
#include "framework/hoardly/InventoryEntry.h"

#include <nlohmann/json.hpp>

namespace CorvellaGames::HoardlyModule {

std::string InventoryEntry::ToString() const {
  return "item: " + itemId + "; quantity: " + std::to_string(quantity);
}

const VaultyModule::RecordType<InventoryEntry>& InventoryEntry::VaultyType() {
  // Built on the first call and shared afterwards. Renaming a C++ member leaves these name strings
  // unchanged.
  static const VaultyModule::RecordType<InventoryEntry> type =
      VaultyModule::RecordType<InventoryEntry>("CorvellaGames.HoardlyModule.InventoryEntry",
                                               kHoardlyAssembly)
          .Member("itemId", &InventoryEntry::itemId)
          .Member("quantity", &InventoryEntry::quantity);
  return type;
}

const VaultyModule::RecordType<InventoryPayload>& InventoryPayload::VaultyType() {
  static const VaultyModule::RecordType<InventoryPayload> type =
      VaultyModule::RecordType<InventoryPayload>("CorvellaGames.HoardlyModule.InventoryPayload",
                                                 kHoardlyAssembly)
          .Member("initialInventoryGiven", &InventoryPayload::initialInventoryGiven)
          .Member("items", &InventoryPayload::items);
  return type;
}

void from_json(const nlohmann::json& json, InventoryEntry& entry) {
  // A missing itemId throws, whereas a missing quantity becomes 0.
  entry.itemId = json.at("itemId").get<std::string>();
  entry.quantity = json.value("quantity", int32_t{0});
}

void to_json(nlohmann::json& json, const InventoryEntry& entry) {
  json = {{"itemId", entry.itemId}, {"quantity", entry.quantity}};
}

}  // namespace CorvellaGames::HoardlyModule
