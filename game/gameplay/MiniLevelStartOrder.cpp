/*
 * Reads from JSON the level at which each mini-level kind opens, and loads the default list from
 * its resource.
 */
#include "game/gameplay/MiniLevelStartOrder.h"

#include "game/gameplay/DataReadError.h"
#include "game/gameplay/ResourceRecord.h"

using level_json::ReadField;

void ReadRecord(const nlohmann::json& json, MiniLevelData& record) {
  ReadField(json, "levelName", record.levelName);
  ReadField(json, "startLevelNumber", record.startLevelNumber);
}

void ReadRecord(const nlohmann::json& json, MiniLevelStartOrder& record) {
  // Nothing here sorts the list, so its ascending order must come from the data.
  ReadField(json, "miniLevelStartOrder", record.miniLevelStartOrder);
}

std::optional<MiniLevelStartOrder> MiniLevelStartOrder::LoadDefault() {
  return LoadResourceRecord<MiniLevelStartOrder>("LevelOrder/MiniLevelPercentage");
}
