// The main scene's owner of all level content: the level order, every main-level and
// mini-level record (read from the JSON resources when the component wakes, before the first
// frame) and the decision of which kind of level an entry is. The game loop starts and ends
// levels through it. Content errors are logged with their file and entry and kept in Faults();
// a level whose data is faulty cannot start, the rest of the game runs.
// Main thread only. `Instance` is a handle that goes null when the component is destroyed.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelDataFault.h"
#include "game/gameplay/LevelDispatch.h"
#include "game/gameplay/LevelOrder.h"
#include "game/gameplay/LevelType.h"
#include "game/gameplay/MiniLevelsProperties.h"

class LevelManager : public engine::Component {
 public:
  static inline engine::Handle<LevelManager> Instance;
  static inline LevelType currentLevelType = LevelType::Main;  // the level on screen
  // 1-based level numbers after which the angel rank rises (compared with levelNumber + 1).
  static constexpr std::array<int, 6> angelRankUp{3, 8, 13, 18, 23, 28};

  // The resource paths of the level data.
  static constexpr std::string_view kLevelOrderPath = "LevelOrder/LevelOrder";
  static constexpr std::string_view kMainLevelsFolder = "Levels/";
  // The mini-level folder of a kind ("MiniLevels/CharacterVS/", ...); empty for other kinds.
  static std::string_view MiniLevelFolder(LevelType type);

  std::vector<Question> questions;         // every main-level question, in load order
  std::vector<std::string> characterName;  // every main-level name, in load order
  MiniLevelsProperties miniLevelProperties;
  std::map<std::string, Level> mainLevels;  // by characterName
  LevelOrder levelOrder;

  engine::Handle<engine::GameObject> quickJudgeCharactersParent;  // first 8 children: the row
  engine::Handle<engine::GameObject> activeReward;                // the flying reward
  engine::Handle<engine::GameObject> crossPromoController;        // the cross-promotion screen

  // Reads "LevelOrder/LevelOrder" into levelOrder, replacing the in-memory order (and so
  // restoring every "Special" removed in memory); logs "Level Length is  =  " + length. A
  // missing or malformed resource logs an error naming it and leaves the order as it was.
  void LoadLevelOrder();
  // Every record of the six "MiniLevels/" folders, keyed by kind part + file index in the
  // folder's listing order, then the stored mini-level counters.
  void LoadMiniLevels();
  // Every record of "Levels/" into mainLevels, questions and characterName.
  void LoadMainLevels();
  // All three loads, then the check that every entry of the order resolves. Run on waking.
  void LoadAll();

  // The content errors found by the last LoadAll (also written to the error log).
  const std::vector<LevelDataFault>& Faults() const { return faults_; }
  // Checks the loaded order against the loaded records; returns (and keeps) the faults.
  const std::vector<LevelDataFault>& Validate();

  // The entry of level `levelNumber` (levelNumber mod the order's length); null when the order
  // is empty.
  const std::string* EntryAt(long long levelNumber) const;
  // The main level named by the entry (without "Special"), or null.
  const Level* TryGetLevel(std::string_view entry) const;
  // The mini-level records named by an entry (its key without "Special"), or null.
  CharacterVSMiniLevel* TryGetCharacterVS(std::string_view entry);
  QuickJudge* TryGetQuickJudge(std::string_view entry);
  ActionJudge* TryGetActionJudge(std::string_view entry);
  Query* TryGetQuery(std::string_view entry);
  LieDetector* TryGetLieDetector(std::string_view entry);
  SoulBond* TryGetSoulBond(std::string_view entry);
  // Whether the record an entry names exists, for the kind it is played as at game start.
  bool Resolves(std::string_view entry) const;

  // The kind the game plays when it starts on level `levelNumber`; a "Special" in that entry
  // is removed in the in-memory order on the way. Main when the order is empty.
  LevelType DispatchAtGameStart(long long levelNumber);
  // The kind of entry `levelNumber` as the step to the next level meets it (no edit).
  LevelType KindAfterLevel(long long levelNumber) const;
  // Removes "Special" from the entry of level `levelNumber` in memory only.
  void RemoveSpecialAt(long long levelNumber);

  // Level start and end (main levels; the mini-level and special kinds are not built yet: their
  // entries are logged as such and skipped).
  // Plays the current entry at game start (the kind by the game-start test order).
  void StartGame();
  // Starts a mini level of that kind from the current entry.
  void PlayMiniLevel(LevelType type);
  // Starts the main level of the current entry: "LevelStart", the soul, then the first question.
  void LoadLevel();
  void StartLevel();  // the second half of LoadLevel: the soul is loaded
  // Shows question GameManager.questionNumber of the current main level.
  void CreateLevel();
  // GameManager.questionNumber + 1, then shows that question.
  void NextQuestion();
  // Starts the end of a main level: totals shown, book lowered, swipe on.
  void LevelEnd(bool reigns);
  void UnloadLevelAssets();
  // Advances to the next entry from the level on screen (the debug options' skip).
  void NextLevel();
  // Advances from level `endedLevel` once: a call for a level that is no longer on screen, or
  // for which the step already ran, is ignored (a second press of the next button, whose
  // delayed call comes after the first has started the next level). False when ignored.
  bool NextLevelFrom(int endedLevel);
  // Starts the current entry when it is a mini level (after-level test order); true then.
  bool MiniLevelFrequency();
  // Restarts the current main level.
  void TryAgain();
  // The main level of the current entry, or null (logged) when the entry names none.
  const Level* CurrentLevel() const;
  // The current entry (levelNumber of the game loop mod the order's length), empty without one.
  std::string CurrentEntry() const;

  // Activates the cross-promotion screen object at once (a debug-console button).
  static void DebugCrossPromoScreen();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AddFault(std::string file, std::string entry, std::string problem);
  bool ResolvesAs(LevelType type, const std::string& key) const;
  std::vector<LevelDataFault> faults_;
  std::vector<LevelDataFault> loadFaults_;  // found while reading, kept across Validate
  std::set<std::string> faultyLevels_;      // souls whose file has faults (left out)
  static engine::Routine LevelEndRoutine(engine::Handle<LevelManager> self, bool reigns);
  // Logs that the kind of the current entry is not built yet and moves past it.
  void SkipUnbuiltEntry(LevelType type);
  int nextLevelRanFor_ = -1;  // the level the step to the next level last ran for
  int skipsInARow_ = 0;       // entries skipped since a level last started
};
