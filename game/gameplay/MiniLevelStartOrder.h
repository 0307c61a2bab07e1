// From which level each mini-level kind is open: the remote setting "MiniLevelProgress" or,
// when that is absent, the text resource "LevelOrder/MiniLevelPercentage". Plain values.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

struct MiniLevelData {
  std::string levelName;     // "VS", "Multi", "WhichOne", "Confession", "Lie" or "Soul"
  int startLevelNumber = 0;  // 1-based level from which the kind is open
};

struct MiniLevelStartOrder {
  std::vector<MiniLevelData> miniLevelStartOrder;  // ascending startLevelNumber

  // The resource "LevelOrder/MiniLevelPercentage"; absent, with an error naming the file,
  // when it is missing or malformed.
  static std::optional<MiniLevelStartOrder> LoadDefault();
};

void ReadRecord(const nlohmann::json& json, MiniLevelData& record);
void ReadRecord(const nlohmann::json& json, MiniLevelStartOrder& record);
