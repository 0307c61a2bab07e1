/*
 * Maps each LevelType value to a fixed text; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "game/gameplay/LevelType.h"

std::string_view LevelTypeName(LevelType type) {
  switch (type) {
    case LevelType::Main:
      return "Main";
    case LevelType::CharacterVS:
      return "CharacterVS";
    case LevelType::QuickJudge:
      return "QuickJudge";
    case LevelType::ActionJudge:
      return "ActionJudge";
    case LevelType::Query:
      return "Query";
    case LevelType::LieDetector:
      return "LieDetector";
    case LevelType::SoulBond:
      return "SoulBond";
    case LevelType::Rank:
      return "Rank";
    case LevelType::SpecialLevel:
      return "SpecialLevel";
  }
  // Reached by a value outside the enum, such as 9 cast to LevelType.
  return "Unknown";
}
