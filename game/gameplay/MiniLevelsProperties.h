// The holder of every loaded mini-level record, by entry key ("VS_0", "Multi_3", ...), with
// the mini-level counters and the unlock progress of the mini-level icon. Owned by
// LevelManager as `miniLevelProperties`; main thread.
#pragma once

#include <map>
#include <string>

#include "game/gameplay/MiniLevels.h"

struct MiniLevelsProperties {
  std::map<std::string, CharacterVSMiniLevel> characterVSLevels;
  std::map<std::string, QuickJudge> quickJudgeLevels;
  std::map<std::string, ActionJudge> actionJudgeLevels;
  std::map<std::string, Query> queryLevels;
  std::map<std::string, LieDetector> lieDetectorLevels;
  std::map<std::string, SoulBond> soulBondLevels;

  // Filled at load from stored keys that the game never writes; not read afterwards.
  int quickJudgeLevelLock = 0;
  int actionJudgeLevelLock = 0;
  int characterVSLevelLock = 0;
  int lieLevelLock = 0;
  int soulBondLevelLock = 0;
  int queryLevelLock = 0;
  int characterVSlevelNumber = 0;
  int quickJudgelevelNumber = 0;
  int actionJudgelevelNumber = 0;
  int queryLevelNumber = 0;

  float miniLevelLockProgress = 0.f;  // 0..1, stored as "MiniLevelLockProgress"
  float progressAdd = 0.f;            // the fill one level adds (set by the mini-level icon)
};
