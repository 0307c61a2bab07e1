// The kinds of level the game plays; the numbering is shared with the level panels and the
// screens that branch on the level on screen. Plain values, usable on any thread.
#pragma once

#include <string_view>

enum class LevelType {
  Main = 0,
  CharacterVS = 1,
  QuickJudge = 2,
  ActionJudge = 3,
  Query = 4,
  LieDetector = 5,
  SoulBond = 6,
  Rank = 7,
  SpecialLevel = 8,
};

// "Main", "CharacterVS", ... for log lines and test names.
std::string_view LevelTypeName(LevelType type);
