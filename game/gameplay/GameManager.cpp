/*
 * Runs the play loop: a frame handles the tap, then the drag, then the reward timer. StartGame
 * leads through a start routine to StartLevel, which restores the stored progress, wraps it to the
 * level order and hands over to LevelManager. Analytics leave through callbacks bound in Awake and
 * screen updates through optional calls, so the loop also runs with either unbound. Tap and Swipe
 * both stop while a popup flag is set.
 */
#include "game/gameplay/GameManager.h"

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/Screen.h"
#include "game/app/GameAnalytics.h"
#include "game/gameplay/GameSound.h"
#include "game/gameplay/LevelDispatch.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/progression/ClaimMeter.h"

using engine::Input;
using engine::Preferences;
using engine::Vec2;

// The callbacks that need this object capture a handle instead of the raw pointer, so one that is
// called after destruction finds null and does nothing.
void GameManager::Awake() {
  INSTANCE = this;
  startPoint = kNoDrag;
  engine::Handle<GameManager> self(this);
  // Refreshes the dispatcher just before the send, so the event is numbered with the level, id
  // lists and order of that moment. Without a LevelManager the dispatcher keeps the levels it had.
  events.sendEvent = [self](const std::string& name) {
    GameManager* game = self.Get();
    if (!game) return;
    GameEventDispatcher& d = game->eventDispatcher;
    d.levelNumber = game->levelNumber;
    d.eventIDList = game->eventIDList;
    LevelManager* levels = game->levelManager.Get();
    // Gives the dispatcher a way to load the order again; its own levels must be set afterwards
    // too, or it would go on with those assigned before the reload.
    d.reloadLevelOrder = [self] {
      GameManager* g = self.Get();
      LevelManager* l = g ? g->levelManager.Get() : nullptr;
      if (!l) return;
      l->LoadLevelOrder();
      g->eventDispatcher.levels = l->levelOrder.levels;
    };
    if (levels) d.levels = levels->levelOrder.levels;
    d.SendEvent(name);
  };
  events.sendSlotEvent = [self](const std::string& name, int slot) {
    if (GameManager* game = self.Get()) {
      game->eventDispatcher.eventIDList = game->eventIDList;
      game->eventDispatcher.SendSlotEvent(name, slot);
    }
  };
  events.answerScroll = [](int level, int question, int weight) {
    CustomEvents::AnswerScroll(level, question, weight);
  };
  events.choseHellHeaven = [](int level, bool heaven) {
    CustomEvents::ChoseHellHeaven(level, heaven);
  };
  events.sendFirebase = [](const std::string& name) { GameAnalytics::SendFirebase(name); };
}

void GameManager::OnDestroy() {
  // Clears the shared handle only when it still points here, so destroying an old instance leaves
  // a newer one published.
  if (INSTANCE.Get() == this) INSTANCE.Reset();
}

void GameManager::OnApplicationQuit() {
  SendEvent("QuitGame");
}

void GameManager::Update() {
  Tap();
  Swipe();
  TimerForActiveReward();
}

void GameManager::StartGame() {
  StartRoutine(StartOfGame(this));
}

engine::Routine GameManager::StartOfGame(engine::Handle<GameManager> self) {
  self->clickSFX = true;
  self->DebuggerSet();
  // The term tables ship with the game: there is no online sheet to check for an update.
  self->TakeAdjustLevelIDs();
  if (self->screens.setCharacterToUpPart)
    self->screens.setCharacterToUpPart();  // equips the saved angel, then StartLevel
  else
    self->StartLevel();
  co_return;
}

void GameManager::StartLevel() {
  chosenCharacter = true;
  // The division is done on whole numbers before the cast: a width of 1000 gives 111, not 111.1.
  borderOfScreen = static_cast<float>(engine::Screen::Width() / 9);
  if (events.sendFirebase) events.sendFirebase("app_update_" + engine::Application::Version());
  // Must come before the length is read, because it loads both the level number and the level
  // order.
  SetFromPreferences();
  LevelManager* manager = levelManager.Get();
  const size_t length = manager ? manager->levelOrder.levels.size() : 0;
  // An empty order has nothing to wrap into, so the stored number is then kept as it is.
  if (length > 0) {
    LevelDispatch::StoredLevel stored = LevelDispatch::WrapStoredLevel(levelNumber, length);
    levelNumber = stored.levelNumber;
    if (stored.wrapped) Preferences::SetInt("AdjustLoop", 1);
  }
  // Writes the number back so that a wrapped level is also the one restored at the next start.
  Preferences::SetInt("Level", levelNumber);
  quickJudgeSelectNumber = 0;
  if (manager) manager->StartGame();
}

void GameManager::SetFromPreferences() {
  levelNumber = Preferences::GetInt("Level", 0);
  if (LevelManager* manager = levelManager.Get()) {
    manager->LoadLevelOrder();
    manager->miniLevelProperties.miniLevelLockProgress =
        Preferences::GetFloat("MiniLevelLockProgress", 0.0f);
  }
  // Levels are shown in groups of five: level number 7 gives a first label of 7 - 2 + 1 = 6 and
  // angel position 2.
  JudgingScreens::Call(screens.setLevelNumbers, levelNumber - (levelNumber % 5) + 1);
  JudgingScreens::Call(screens.setPosAngel, levelNumber % 5);
  JudgingScreens::Call(screens.setGoldWithNextLevel, 0);
}

void GameManager::ResetGame() {
  sinPoint = favorPoint = 0.0f;
  swipeBool = false;
  ClaimMeter::takeClaim = false;
}

void GameManager::TakeAdjustLevelIDs() {
  // A failed load leaves the lists already held untouched.
  if (std::optional<EventIDList> list = EventIDList::Load()) eventIDList = std::move(*list);
}

void GameManager::DebuggerSet() {
  // The debug button turns the panel on only through the hidden click count.
  if (engine::GameObject* button = debuggerButton.Get())
    if (auto* b = button->GetComponent<engine::ui::Button>()) b->interactable = false;
}

void GameManager::CountDebuggerClick() {
  ++debuggerClickCount;
  // The third click opens the panel and the count starts over, so opening it again takes three
  // more.
  if (debuggerClickCount > 2) {
    if (engine::GameObject* panel = debuggerPanel.Get()) panel->SetActive(true);
    debuggerClickCount = 0;
  }
}

void GameManager::SendEvent(const std::string& name) {
  if (events.sendEvent) events.sendEvent(name);
}

void GameManager::SendSlotEvent(const std::string& name, int slot) {
  if (events.sendSlotEvent) events.sendSlotEvent(name, slot);
}

void GameManager::Tap() {
  if (!Input::GetMouseButtonDown(0) || PanelOpen()) return;
  // Played before the UI test, so presses on buttons click as well, while only presses on empty
  // screen count as taps.
  if (clickSFX) GameSound::Play("SoundFX", "Click");
  const Vec2 pointer = Input::MousePosition();
  const bool overUI = !engine::ui::EventSystem::RaycastAll(pointer).empty();
  if (!overUI && chosenCharacter) tapBool = true;
  if (LevelManager::currentLevelType == LevelType::ActionJudge && !overUI) {
    engine::physics::RaycastHit cardHit;
    // The card is recognised by its object name, so renaming Book1 or Book2 in the scene would end
    // the choice.
    if (engine::physics::Physics::RaycastFromScreen(pointer, cardHit)) {
      const std::string name = cardHit.Name();
      if (name == "Book1") {
        GameSound::PlayWithoutClick("SoundFX", "ActionChoose1");
        JudgingScreens::Call(screens.chooseAction, true);
      } else if (name == "Book2") {
        GameSound::PlayWithoutClick("SoundFX", "ActionChoose2");
        JudgingScreens::Call(screens.chooseAction, false);
      }
    }
  }
}

void GameManager::Swipe() {
  if (!swipeBool || PanelOpen()) return;
  PlayerController* soul = mainLevelPlayer.Get();
  const LevelType type = LevelManager::currentLevelType;
  if (Input::GetMouseButtonDown(0)) {
    startPoint = Input::MousePosition();
    // The soul's place at the press is kept because each later move passes the whole drag since
    // then, not the step since the last frame.
    if (type == LevelType::Main && soul) startMainLevelCharacterPos = soul->LocalPosition();
    // The other kinds' presses belong to their mini levels, which are not built yet.
  } else if (Input::GetMouseButton(0) && startPoint != kNoDrag) {
    endPoint = Input::MousePosition();
    const Vec2 delta = endPoint - startPoint;
    if (type == LevelType::Main && soul) soul->MoveCharacter(delta, startMainLevelCharacterPos);
  } else if (Input::GetMouseButtonUp(0)) {
    endPoint = Input::MousePosition();
    if (type == LevelType::Main && soul) {
      // The border itself does not decide: with a border of 120, x = 120 stays open and 121 or
      // -121 gives a verdict.
      if (Decided(soul->LocalPosition().x)) {
        soul->SelectSide();
        // Ends the drag, so held frames move nothing until a new press sets a start point.
        startPoint = kNoDrag;
      } else {
        // No verdict yet: the soul stays where it was let go, and both anchors move there
        // together.
        startPoint = endPoint;
        startMainLevelCharacterPos = soul->LocalPosition();
      }
    }
  }
}

void GameManager::TimerForActiveReward() {
  // Play time counts only from the third level on, as levelNumber is 0-based.
  if (levelNumber < 2) return;
  activeRewardTimeLapse += engine::Time::DeltaTime();
  if (activeRewardTimeLapse >= kActiveRewardSeconds) {
    // Time beyond the 70 seconds is dropped, and the flag stays set until other code clears it.
    activeRewardTimeLapse = 0.0f;
    activeReward = true;
  }
}
