/*
 * Reads album slot JSON into records: the Collection reader pulls the slots array, and ReadField
 * runs the SlotData reader on each element, keeping defaults for absent or null keys.
 */
#include "game/gameplay/Collection.h"

#include "game/gameplay/DataReadError.h"
#include "game/gameplay/ResourceRecord.h"

using level_json::ReadField;

void ReadRecord(const nlohmann::json& json, SlotData& record) {
  ReadField(json, "price", record.price);
  ReadField(json, "rewarded", record.rewarded);
}

void ReadRecord(const nlohmann::json& json, Collection& record) {
  ReadField(json, "slots", record.slots);
}

std::optional<Collection> Collection::LoadDefault() {
  return LoadResourceRecord<Collection>("CollectionOrder/CollectionOrder");
}
