/*
 * Reads the "levels" array of a JSON object into a LevelOrder.
 */
#include "game/gameplay/LevelOrder.h"

#include "game/gameplay/DataReadError.h"

void ReadRecord(const nlohmann::json& json, LevelOrder& order) {
  level_json::ReadField(json, "levels", order.levels);
}
