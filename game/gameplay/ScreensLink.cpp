/*
 * Joins the game loop and the judging screens in both directions. Calls from the screens go
 * through an adapter that looks up the game or level manager afresh, so without one a read answers
 * 0 or false and a write or step is dropped. Calls from the loop go through callbacks stored in
 * the game's screens member, which reach the screen or the top bar through handles. Link sets up
 * both halves, and needs the game's main player to be set beforehand if the screen is to restore
 * its start position.
 */
#include "game/gameplay/ScreensLink.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/screens/UIManager.h"
#include "game/screens/UpPart.h"

namespace {
// Fetched at the moment of use and not kept, so no pointer outlives the manager. Callers must test
// the result for null.
GameManager* Game() {
  return GameManager::Get();
}
}  // namespace

long long GameManagerJudgingLoop::LevelNumber() const {
  return Game() ? Game()->levelNumber : 0;
}
float GameManagerJudgingLoop::SinPoint() const {
  return Game() ? Game()->sinPoint : 0.f;
}
float GameManagerJudgingLoop::FavorPoint() const {
  return Game() ? Game()->favorPoint : 0.f;
}
void GameManagerJudgingLoop::SetQuestionNumber(int questionNumber) {
  if (GameManager* g = Game()) g->questionNumber = questionNumber;
}
int GameManagerJudgingLoop::QuestionNumber() const {
  return Game() ? Game()->questionNumber : 0;
}
void GameManagerJudgingLoop::SetClickSfx(bool on) {
  if (GameManager* g = Game()) g->clickSFX = on;
}
bool GameManagerJudgingLoop::ClickSfx() const {
  return Game() && Game()->clickSFX;
}
bool GameManagerJudgingLoop::TapBool() const {
  return Game() && Game()->tapBool;
}
void GameManagerJudgingLoop::SetTapBool(bool value) {
  if (GameManager* g = Game()) g->tapBool = value;
}
bool GameManagerJudgingLoop::StartGameBool() const {
  return Game() && Game()->startGameBool;
}
void GameManagerJudgingLoop::SetStartGameBool(bool value) {
  if (GameManager* g = Game()) g->startGameBool = value;
}
void GameManagerJudgingLoop::SetSwipeBool(bool value) {
  if (GameManager* g = Game()) g->swipeBool = value;
}
bool GameManagerJudgingLoop::OverlayedByPopup() const {
  return Game() && Game()->OverlayedByPopup();
}
// The int is cast to CharacterStates without a range check, so callers must keep to 0, 1 or 2.
void GameManagerJudgingLoop::SetCurrentStates(int state) {
  if (GameManager* g = Game()) g->currentStates = static_cast<CharacterStates>(state);
}
void GameManagerJudgingLoop::SendEvent(const std::string& name) {
  if (GameManager* g = Game()) g->SendEvent(name);
}
void GameManagerJudgingLoop::NextLevel() {
  if (LevelManager* levels = LevelManager::Instance.Get()) levels->NextLevel();
}
void GameManagerJudgingLoop::StartLevel() {
  if (GameManager* g = Game()) g->StartLevel();
}
void GameManagerJudgingLoop::PlayMainCharacterUp() {
  GameManager* g = Game();
  if (PlayerController* soul = g ? g->mainLevelPlayer.Get() : nullptr)
    soul->SetAnimation(PlayerController::kRise, false, 1.0f, AnimationStates::Up);
}

namespace ScreensLink {

void Link(GameManager& game, UIManager& ui, UpPart* upPart) {
  ui.loop = std::make_unique<GameManagerJudgingLoop>();
  game.uiManager = &ui;
  // The player is handed over before SetStartTransforms, which records where it starts. Without a
  // player both steps are skipped and the rest of the linking still goes ahead.
  if (PlayerController* soul = game.mainLevelPlayer.Get()) {
    ui.mainLevelPlayer = soul->GetGameObject();
    ui.SetStartTransforms();  // the soul's start position, which the screen restores each level
  }
  // The callbacks below capture these handles by value, because they stay in the game after this
  // call has returned.
  engine::Handle<UIManager> screen(&ui);
  engine::Handle<UpPart> top(upPart);
  engine::Handle<GameManager> loop(&game);
  JudgingScreens& s = game.screens;
  s.setCharacterToUpPart = [screen] {
    if (UIManager* u = screen.Get()) u->SetCharacterToUpPart();
  };
  s.resetUI = [screen] {
    if (UIManager* u = screen.Get()) u->ResetUI();
  };
  s.resetUIMiniLevel = [screen](LevelType type) {
    if (UIManager* u = screen.Get()) u->ResetUIMiniLevel(type);
  };
  s.setQuestion = [screen](const Question& question) {
    if (UIManager* u = screen.Get()) u->SetQuestion(question);
  };
  // The wait for the tap is the screen's own routine, so it is hosted by the screen and ends
  // with it.
  s.tapTextAnimation = [screen] {
    if (UIManager* u = screen.Get()) u->StartRoutine(u->TapTextAnimation());
  };
  s.setLevelEndPoints = [screen] {
    if (UIManager* u = screen.Get()) u->SetLevelEndPoints();
  };
  s.bookDownAnimation = [screen](bool reigns) {
    // The call returns without waiting for the animation to finish; the screen hosts the routine.
    if (UIManager* u = screen.Get()) u->StartRoutine(u->BookDownAnimation(reigns));
  };
  s.movePointToUpPart = [screen](bool heaven) {
    if (UIManager* u = screen.Get()) u->MovePointToUpPart(heaven);
  };
  s.succesGame = [screen] {
    if (UIManager* u = screen.Get()) u->SuccesGame();
  };
  s.hideBookImage = [screen] {
    if (UIManager* u = screen.Get())
      if (engine::ui::Image* image = u->book.bookImage.Get())
        image->GetGameObject()->SetActive(false);
  };
  s.setDailyTaskAndShopButtons = [screen](bool shown) {
    UIManager* u = screen.Get();
    if (!u) return;
    // The buttons are tested one by one, so a missing one does not keep the other from being shown
    // or hidden.
    for (auto& button : {u->dailyTaskButton, u->shopButton})
      if (engine::ui::Button* b = button.Get()) b->GetGameObject()->SetActive(shown);
  };
  s.sliderHandleAnimationStop = [screen] {
    if (UIManager* u = screen.Get()) u->sliderHandleAnimationStop = true;
  };
  s.setLevelNumbers = [top, loop](int firstNumber) {
    // The level number is read when the callback runs, not when it is bound: linked at level 3 and
    // called with 1 at level 4, it passes 1 and 4. A game that is gone gives 0.
    if (UpPart* t = top.Get()) t->SetLevelNumbers(firstNumber, loop ? loop->levelNumber : 0);
  };
  s.setPosAngel = [top](int position) {
    if (UpPart* t = top.Get()) t->SetPosAngel(position);
  };
  s.setGoldWithNextLevel = [top](int gold) {
    // The top bar hosts this routine, so it does not depend on whoever made the call.
    if (UpPart* t = top.Get()) t->StartRoutine(t->SetGoldWithNextLevel(gold));
  };
}

}  // namespace ScreensLink
