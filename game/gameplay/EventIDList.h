// The Adjust level-id lists read from "AdjustEventList/AndroidAdjustEvents": only the length of
// each array matters (entry k stands for running level, or slot, k + 1). Plain values.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

struct LevelIDs {
  std::string id;
};

struct EventIDList {
  std::vector<LevelIDs> levelComplete;
  std::vector<LevelIDs> levelFail;
  std::vector<LevelIDs> hell;
  std::vector<LevelIDs> heaven;
  std::vector<LevelIDs> levelStart;
  std::vector<LevelIDs> hellSlot;
  std::vector<LevelIDs> heavenSlot;

  // The resource "AdjustEventList/AndroidAdjustEvents"; absent, with an error naming the file,
  // when it is missing or malformed.
  static std::optional<EventIDList> Load();
};

void ReadRecord(const nlohmann::json& json, LevelIDs& record);
void ReadRecord(const nlohmann::json& json, EventIDList& record);
