// LevelManager's level start and end: the dispatch at game start, a main level's questions and
// end, and the step to the next entry.
#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameSound.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/progression/ActiveReward.h"

using engine::Preferences;

namespace {
// Five levels add up to 5 * 0.2 = 1.0. NextLevelFrom adds the step without a cap.
constexpr float kPlayLevelStep = 0.2f;  // daily-task fill of one level played

GameManager* Game() {
  return GameManager::Get();
}
}  // namespace

std::string LevelManager::CurrentEntry() const {
  GameManager* game = Game();
  // Without a game manager this falls back to the entry of level 0.
  const std::string* entry = EntryAt(game ? game->levelNumber : 0);
  return entry ? *entry : std::string();
}

// Each failed call writes an error, so use TryGetLevel where a missing main level is an expected
// answer.
const Level* LevelManager::CurrentLevel() const {
  const Level* level = TryGetLevel(CurrentEntry());
  if (!level)
    engine::Log::Error("Level data: the entry \"" + CurrentEntry() +
                       "\" names no main level; the level cannot start");
  return level;
}

void LevelManager::StartGame() {
  GameManager* game = Game();
  if (!game || levelOrder.levels.empty()) {
    engine::Log::Error("Level data: there is no level order; no level can start");
    return;
  }
  // This call may also strip "Special" from the entry in memory, so LoadLevel and PlayMiniLevel
  // see the edited name.
  const LevelType type = DispatchAtGameStart(game->levelNumber);
  if (type == LevelType::Main)
    LoadLevel();
  else
    PlayMiniLevel(type);
}

// Moves on by calling StartGame again, which may come back here through PlayMiniLevel. The chain
// ends at an entry that dispatches as Main or at the skip limit.
void LevelManager::SkipUnbuiltEntry(LevelType type) {
  GameManager* game = Game();
  if (!game) return;
  engine::Log::Warning("Level " + std::to_string(game->levelNumber) + " \"" + CurrentEntry() +
                       "\" is a " + std::string(LevelTypeName(type)) +
                       " level, which is not built yet; moving to the next entry");
  // Level numbers wrap around the order, so an order of mini levels alone would recurse without
  // end. With three such entries, three skips pass and the fourth stops the chain.
  if (++skipsInARow_ > static_cast<int>(levelOrder.levels.size())) {
    engine::Log::Error("Level data: the level order holds no main level; no level can start");
    return;
  }
  game->levelNumber += 1;
  // Saved before the next start, so the stored level is already past the skipped entry.
  Preferences::SetInt("Level", game->levelNumber);
  StartGame();
}

void LevelManager::PlayMiniLevel(LevelType type) {
  currentLevelType = type;
  SkipUnbuiltEntry(type);
}

void LevelManager::LoadLevel() {
  GameManager* game = Game();
  if (!game) return;
  const Level* level = CurrentLevel();
  if (!level) return;  // a content error, logged: the level cannot start
  // Reset only once a main level has been found, because until then the run of skipped entries is
  // not over.
  skipsInARow_ = 0;
  game->SendEvent("LevelStart");
  currentLevelType = LevelType::Main;
  game->mainLevelEnd = false;
  JudgingScreens::Call(game->screens.setDailyTaskAndShopButtons, true);
  // NextLevelFrom comes here without DispatchAtGameStart, so the entry may still carry "Special".
  // Once it is removed, the entry counts as an ordinary one when the order comes round again.
  RemoveSpecialAt(game->levelNumber);
  // The buttons are shown only when the stored value is exactly 2; a missing key reads as 0 and
  // hides them.
  JudgingScreens::Call(game->screens.setCollectionButtons,
                       Preferences::GetInt("CollectionTutorial", 0) == 2);
  StartLevel();
}

// Looks the level up again instead of taking it from LoadLevel, so it can also be called by
// itself.
void LevelManager::StartLevel() {
  GameManager* game = Game();
  const Level* level = CurrentLevel();
  if (!game || !level) return;
  if (PlayerController* soul = game->mainLevelPlayer.Get())
    soul->SetCharacter(level->animationSkeleton, level->animationPath);
}

void LevelManager::CreateLevel() {
  GameManager* game = Game();
  const Level* level = CurrentLevel();
  if (!game || !level) return;
  // A number past the last question is not an error here: the call returns and the screen keeps
  // what it shows.
  if (game->questionNumber < 0 || game->questionNumber >= static_cast<int>(level->questions.size()))
    return;
  JudgingScreens::Call(game->screens.setQuestion, level->questions[game->questionNumber]);
}

// The count rises even after the last question. With three questions it goes from 2 to 3, and
// CreateLevel then shows nothing.
void LevelManager::NextQuestion() {
  GameManager* game = Game();
  if (!game) return;
  game->questionNumber += 1;
  CreateLevel();
}

void LevelManager::LevelEnd(bool reigns) {
  StartRoutine(LevelEndRoutine(this, reigns));
}

// Static, with the manager passed as a handle by value, so the coroutine keeps its own copy of the
// handle instead of a raw this pointer.
engine::Routine LevelManager::LevelEndRoutine(engine::Handle<LevelManager> self, bool reigns) {
  GameManager* game = Game();
  if (!game) co_return;
  JudgingScreens::Call(game->screens.setCollectionButtons, false);
  // The card-meter mode, once built, is waited for here.
  self->UnloadLevelAssets();
  JudgingScreens::Call(game->screens.setDailyTaskAndShopButtons, false);
  JudgingScreens::Call(game->screens.setLevelEndPoints);
  GameSound::PlayWithoutClick("SoundFX", "Decision");
  JudgingScreens::Call(game->screens.bookDownAnimation, reigns);
  co_return;
}

void LevelManager::UnloadLevelAssets() {
  if (GameManager* game = Game()) JudgingScreens::Call(game->screens.unloadLevelAssets);
}

// Returning true tells NextLevelFrom that the entry has been dealt with, so it must not go on to
// load a main level.
bool LevelManager::MiniLevelFrequency() {
  GameManager* game = Game();
  const std::string* entry = EntryAt(game ? game->levelNumber : 0);
  if (!entry) return false;
  std::optional<LevelType> kind = LevelDispatch::MiniLevelAfterLevel(*entry);
  if (!kind) return false;
  if (*kind == LevelType::ActionJudge) GameSound::PlayWithoutClick("SoundFX", "ActionIntro");
  PlayMiniLevel(*kind);
  return true;
}

void LevelManager::NextLevel() {
  if (GameManager* game = Game()) NextLevelFrom(game->levelNumber);
}

bool LevelManager::NextLevelFrom(int endedLevel) {
  GameManager* game = Game();
  if (!game) return false;
  // If level 7's button is pressed twice, the first call moves levelNumber to 8, and the second,
  // still carrying 7, fails the first test. The second test covers a repeat that arrives while the
  // number is still 7.
  if (endedLevel != game->levelNumber || nextLevelRanFor_ == endedLevel) {
    engine::Log::Warning("The step to the next level already ran for level " +
                         std::to_string(endedLevel) + "; ignored");
    return false;
  }
  // Marked before any other work, so a call made from within the steps below is already refused.
  nextLevelRanFor_ = endedLevel;
  Preferences::SetFloat("5PlayLevelFillAmount",
                        Preferences::GetFloat("5PlayLevelFillAmount", 0.0f) + kPlayLevelStep);
  if (game->levelNumber == 1 || GameManager::activeReward) {
    if (engine::GameObject* reward = activeReward.Get()) {
      reward->SetActive(true);
      if (auto* flight = reward->GetComponent<ActiveReward>()) flight->StartMove();
    }
    // Cleared even when the reward object is gone, so the request does not carry over to a later
    // level.
    GameManager::activeReward = false;
  }
  // Level numbers start at 0, so this holds after levels 9, 19 and so on, the tenth and twentieth
  // played in order.
  if ((game->levelNumber + 1) % 10 == 0)
    if (engine::GameObject* promo = crossPromoController.Get()) promo->SetActive(true);
  if (const std::string* next = EntryAt(game->levelNumber + 1);
      next && LevelDispatch::IsSpecial(*next)) {
    engine::Log::Warning("Level " + std::to_string(game->levelNumber + 1) + " \"" + *next +
                         "\" is a special level, which is not built yet; moving past it");
    // Together with the step below this moves two on: after level 11, a special entry 12 leads to
    // level 13.
    game->levelNumber += 1;  // the special level is skipped
  }
  game->levelNumber += 1;
  if (game->levelNumber % 5 == 0)
    JudgingScreens::Call(game->screens.setLevelNumbers, game->levelNumber + 1);
  // The position runs from 0 to 4 and starts over every five levels: level 10 passes 0 here, and
  // setLevelNumbers has just received 11.
  JudgingScreens::Call(game->screens.setPosAngel, game->levelNumber % 5);
  Preferences::SetInt("Level", game->levelNumber);
  Preferences::SetFloat("MiniLevelLockProgress", miniLevelProperties.miniLevelLockProgress);
  // Tried first because the resets below prepare the screen and the soul for a main level only.
  if (MiniLevelFrequency()) return true;
  JudgingScreens::Call(game->screens.resetUI);
  game->ResetGame();
  if (PlayerController* soul = game->mainLevelPlayer.Get()) soul->ResetCharacter();
  LoadLevel();
  return true;
}

// Goes through the same resets as the main-level path of NextLevelFrom but leaves levelNumber as
// it is, so LoadLevel starts the same entry again.
void LevelManager::TryAgain() {
  GameManager* game = Game();
  if (!game) return;
  JudgingScreens::Call(game->screens.resetUI);
  game->ResetGame();  // the claim flag too
  if (PlayerController* soul = game->mainLevelPlayer.Get()) soul->ResetCharacter();
  Preferences::SetInt("Level", game->levelNumber);
  LoadLevel();
}
