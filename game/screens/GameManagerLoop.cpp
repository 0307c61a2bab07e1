/*
 * Ties the judging screens to the game loop. The adapter class forwards the screens' reads and
 * steps to the current game or level manager. BindJudgingScreens installs that adapter on the
 * screen, passes it the player and fills the game's table of screen callbacks, wrapping those for
 * the main screen in one helper that checks its handle. The canvas must be built and the player
 * set first, since both are read once, at binding.
 */
#include "game/screens/GameManagerLoop.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/screens/UIManager.h"
#include "game/screens/UpPart.h"

namespace {
GameManager* Game() {
  return GameManager::Get();
}
}  // namespace

long long GameManagerLoop::LevelNumber() const {
  return Game() ? Game()->levelNumber : 0;
}
float GameManagerLoop::SinPoint() const {
  return Game() ? Game()->sinPoint : 0.f;
}
float GameManagerLoop::FavorPoint() const {
  return Game() ? Game()->favorPoint : 0.f;
}
void GameManagerLoop::SetQuestionNumber(int n) {
  if (Game()) Game()->questionNumber = n;
}
int GameManagerLoop::QuestionNumber() const {
  return Game() ? Game()->questionNumber : 0;
}
void GameManagerLoop::SetClickSfx(bool on) {
  if (Game()) Game()->clickSFX = on;
}
bool GameManagerLoop::ClickSfx() const {
  return Game() && Game()->clickSFX;
}
bool GameManagerLoop::TapBool() const {
  return Game() && Game()->tapBool;
}
void GameManagerLoop::SetTapBool(bool value) {
  if (Game()) Game()->tapBool = value;
}
bool GameManagerLoop::StartGameBool() const {
  return Game() && Game()->startGameBool;
}
void GameManagerLoop::SetStartGameBool(bool value) {
  if (Game()) Game()->startGameBool = value;
}
void GameManagerLoop::SetSwipeBool(bool value) {
  if (Game()) Game()->swipeBool = value;
}
bool GameManagerLoop::OverlayedByPopup() const {
  return Game() && Game()->OverlayedByPopup();
}
void GameManagerLoop::SetCurrentStates(int state) {
  // The cast does not check the range, so the value must already be a valid CharacterStates
  // number.
  if (Game()) Game()->currentStates = static_cast<CharacterStates>(state);
}
void GameManagerLoop::SendEvent(const std::string& name) {
  if (Game()) Game()->SendEvent(name);
}
void GameManagerLoop::NextLevel() {
  // Asks the level manager directly, so this call is made even when there is no game manager.
  if (auto* levels = LevelManager::Instance.Get()) levels->NextLevel();
}
void GameManagerLoop::StartLevel() {
  if (Game()) Game()->StartLevel();
}
void GameManagerLoop::PlayMainCharacterUp() {
  if (!Game()) return;
  if (auto* soul = Game()->mainLevelPlayer.Get())
    soul->SetAnimation(PlayerController::kRise, false, 1.f, AnimationStates::Up);
}

void BindJudgingScreens(GameManager& game, const JudgingCanvas& canvas) {
  engine::Handle<UIManager> ui(canvas.uiManager);
  engine::Handle<UpPart> bar(canvas.upPart);
  if (UIManager* u = ui.Get()) {
    u->loop = std::make_unique<GameManagerLoop>();
    if (auto* soul = game.mainLevelPlayer.Get()) {
      // Must come before SetStartTransforms, which takes the start position from this player.
      u->mainLevelPlayer = soul->GetGameObject()->GetHandle();
      u->SetStartTransforms();
    }
  }
  // Set outside the check above, so a canvas without a screen gives the game an empty handle and
  // not a stale one.
  game.uiManager = ui;
  // Turns a function on UIManager& into a callback the game can store. The handle and f are copied
  // in, so the callback may outlive this call. For s.setQuestion(q) the wrapper gets the screen
  // from the handle and calls f(*u, q); once the screen is gone, f is not called and the arguments
  // are ignored.
  auto onUi = [ui](auto f) {
    return [ui, f](auto&&... args) {
      if (UIManager* u = ui.Get()) f(*u, std::forward<decltype(args)>(args)...);
    };
  };
  JudgingScreens& s = game.screens;
  s.setCharacterToUpPart = onUi([](UIManager& u) { u.SetCharacterToUpPart(); });
  s.resetUI = onUi([](UIManager& u) { u.ResetUI(); });
  s.resetUIMiniLevel = onUi([](UIManager& u, LevelType type) { u.ResetUIMiniLevel(type); });
  s.setQuestion = onUi([](UIManager& u, const Question& q) { u.SetQuestion(q); });
  // The screen hosts this routine, so it ends with the screen, and the loop does not wait for it.
  s.tapTextAnimation = onUi([](UIManager& u) { u.StartRoutine(u.TapTextAnimation()); });
  s.setLevelEndPoints = onUi([](UIManager& u) { u.SetLevelEndPoints(); });
  s.bookDownAnimation =
      onUi([](UIManager& u, bool reigns) { u.StartRoutine(u.BookDownAnimation(reigns)); });
  s.movePointToUpPart = onUi([](UIManager& u, bool heaven) { u.MovePointToUpPart(heaven); });
  s.succesGame = onUi([](UIManager& u) { u.SuccesGame(); });
  s.hideBookImage = onUi([](UIManager& u) {
    if (auto* image = u.book.bookImage.Get()) image->GetGameObject()->SetActive(false);
  });
  // Either button may be missing without affecting the other.
  s.setDailyTaskAndShopButtons = onUi([](UIManager& u, bool on) {
    if (auto* b = u.dailyTaskButton.Get()) b->GetGameObject()->SetActive(on);
    if (auto* b = u.shopButton.Get()) b->GetGameObject()->SetActive(on);
  });
  s.sliderHandleAnimationStop = onUi([](UIManager& u) { u.sliderHandleAnimationStop = true; });
  // Reads the level number at the time of the call, so a level change after binding is picked up;
  // without a game it passes 0.
  s.setLevelNumbers = [bar](int first) {
    if (UpPart* b = bar.Get())
      b->SetLevelNumbers(first, GameManager::Get() ? GameManager::Get()->levelNumber : 0);
  };
  s.setPosAngel = [bar](int position) {
    if (UpPart* b = bar.Get()) b->SetPosAngel(position);
  };
  s.setGoldWithNextLevel = [bar](int gold) {
    if (UpPart* b = bar.Get()) b->StartRoutine(b->SetGoldWithNextLevel(gold));
  };
}
