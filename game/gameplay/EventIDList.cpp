/*
 * Fills the seven id lists from JSON, running the LevelIDs reader on each array element. An absent
 * or null key leaves its list empty without failing the others, while a value of the wrong type
 * fails the whole read.
 */
#include "game/gameplay/EventIDList.h"

#include "game/gameplay/DataReadError.h"
#include "game/gameplay/ResourceRecord.h"

using level_json::ReadField;

void ReadRecord(const nlohmann::json& json, LevelIDs& record) {
  ReadField(json, "id", record.id);
}

void ReadRecord(const nlohmann::json& json, EventIDList& record) {
  ReadField(json, "levelComplete", record.levelComplete);
  ReadField(json, "levelFail", record.levelFail);
  ReadField(json, "hell", record.hell);
  ReadField(json, "heaven", record.heaven);
  ReadField(json, "levelStart", record.levelStart);
  ReadField(json, "hellSlot", record.hellSlot);
  ReadField(json, "heavenSlot", record.heavenSlot);
}

std::optional<EventIDList> EventIDList::Load() {
  return LoadResourceRecord<EventIDList>("AdjustEventList/AndroidAdjustEvents");
}
