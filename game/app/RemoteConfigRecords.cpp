/*
 * Writes the two mini-level records key by key and leaves reading to ReadRecord.
 */
#include "game/app/RemoteConfigRecords.h"

// The assignment replaces whatever json held, so the result has exactly these two keys.
void to_json(nlohmann::json& json, const MiniLevelData& record) {
  json = nlohmann::json{{"levelName", record.levelName},
                        {"startLevelNumber", record.startLevelNumber}};
}

void from_json(const nlohmann::json& json, MiniLevelData& record) {
  ReadRecord(json, record);
}

void to_json(nlohmann::json& json, const MiniLevelStartOrder& record) {
  json = nlohmann::json{{"miniLevelStartOrder", record.miniLevelStartOrder}};
}

void from_json(const nlohmann::json& json, MiniLevelStartOrder& record) {
  ReadRecord(json, record);
}
