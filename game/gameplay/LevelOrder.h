// The level order: the list of entry names that fixes which level comes when, read from the
// text resource "LevelOrder/LevelOrder". Each entry names a main level (a soul's name), a mini
// level (a kind part and a file index, such as "VS_0") or a special level ("Special" inside a
// main level's name). A plain value owned by LevelManager; main thread.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

struct LevelOrder {
  std::vector<std::string> levels;
};

void ReadRecord(const nlohmann::json& json, LevelOrder& order);
