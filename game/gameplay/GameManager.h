// The game loop: the scene component at the centre of play. It publishes itself as INSTANCE,
// through which the screens reach the level state; it starts the game once the loading screen
// is done; every frame it turns the first touch into the tap that opens the book (or an
// action-judge card choice) and a drag into the movement of the soul being judged and, on
// release beyond a ninth of the screen width, into a verdict; and it counts play time towards
// the flying reward. It holds the running level's counters and the switches the screens and
// mini levels turn on and off. Main thread only; references to scene objects are handles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/physics/Physics.h"
#include "engine/render/Geometry.h"
#include "engine/routine/Routine.h"
#include "game/app/GameEvents.h"
#include "game/gameplay/EventIDList.h"
#include "game/gameplay/JudgingScreens.h"

class LevelManager;
class PlayerController;
class ParticleManager;
class UIManager;
class CollectionManager;

// Which total was larger at the verdict (set by the level-gold step of the screens).
enum class CharacterStates { Heaven = 0, Hell = 1, Middle = 2 };

// Where the game's analytics events go. GameManager binds them on creation to its event
// dispatcher and the game's direct sends (CustomEvents, GameAnalytics); tests may rebind them.
struct GameEventLinks {
  std::function<void(const std::string& name)> sendEvent;  // GameManager.SendEvent's work
  std::function<void(const std::string& name, int slot)> sendSlotEvent;
  // "answerScroll": level index, question index, weight.
  std::function<void(int level, int question, int weight)> answerScroll;
  // "choseHellHeaven": level index, heaven.
  std::function<void(int level, bool heaven)> choseHellHeaven;
  // A Firebase event without parameters ("app_update_" + version at every game start).
  std::function<void(const std::string& name)> sendFirebase;
};

class GameManager : public engine::Component {
 public:
  static inline engine::Handle<GameManager> INSTANCE;  // null until created, and once destroyed
  static constexpr engine::Vec2 kNoDrag{9999, 9999};   // startPoint while no drag runs
  static constexpr float kActiveRewardSeconds = 70.0f;
  // Set by the 70 s timer; used and cleared by LevelManager::NextLevel.
  static inline bool activeReward = false;

  // Scene references.
  engine::Handle<LevelManager> levelManager;
  engine::Handle<UIManager> uiManager;
  engine::Handle<CollectionManager> collectionManager;
  engine::Handle<ParticleManager> particleManager;
  engine::Handle<PlayerController> mainLevelPlayer;
  std::vector<engine::Handle<PlayerController>> characterVSPlayers;
  engine::Handle<engine::GameObject> debuggerPanel;
  engine::Handle<engine::GameObject> debuggerButton;
  JudgingScreens screens;               // the screens' operations the loop calls
  GameEventLinks events;                // the game's analytics events
  GameEventDispatcher eventDispatcher;  // numbers the game events with the running level

  // Level state.
  int levelNumber = 0;     // 0-based count of levels played; stored as "Level"
  int questionNumber = 0;  // 0-based index of the question on screen
  float sinPoint = 0.0f;
  float favorPoint = 0.0f;
  bool swipeBool = false;  // dragging is allowed
  engine::Vec2 startPoint = kNoDrag;
  engine::Vec2 endPoint;
  EventIDList eventIDList;
  float borderOfScreen = 0.0f;  // screen width / 9 (integer division)
  engine::Vec2 startMainLevelCharacterPos;
  CharacterStates currentStates = CharacterStates::Middle;
  bool tapBool = false;          // the player tapped the empty screen since the soul appeared
  bool startGameBool = false;    // the first tap of the run happened
  bool chosenCharacter = false;  // taps count only once the game has started
  engine::physics::RaycastHit hit;
  int quickJudgeSelectNumber = 0;
  bool clickSFX = true;  // the tap click may play
  bool soulBond = false;
  int debuggerClickCount = 0;
  float activeRewardTimeLapse = 0.0f;
  bool mainLevelEnd = false;  // the main level's verdict has been given
  bool isShopOpen = false;
  bool isSettingsOpen = false;
  bool isDailyTasksOpen = false;

  // Called once by the loading screen when it is done: the start-of-game routine.
  void StartGame();
  // Prepares the level state and plays the stored level (end of SetCharacterToUpPart).
  void StartLevel();
  // Restores the level state from the stored preferences.
  void SetFromPreferences();
  // sinPoint = favorPoint = 0, swipe off, the claim flag off.
  void ResetGame();
  // eventIDList = "AdjustEventList/AndroidAdjustEvents".
  void TakeAdjustLevelIDs();
  bool OverlayedByPopup() const { return isSettingsOpen || isDailyTasksOpen || isShopOpen; }
  void DebuggerSet();
  void CountDebuggerClick();
  // The game's analytics events (numbered with the running level by the dispatcher).
  void SendEvent(const std::string& name);
  void SendSlotEvent(const std::string& name, int slot);

  // The three steps run every frame, in this order (public for tests and benchmarks).
  void Tap();
  void Swipe();
  void TimerForActiveReward();

  // The live instance, or null.
  static GameManager* Get() { return INSTANCE.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  static engine::Routine StartOfGame(engine::Handle<GameManager> self);
  bool PanelOpen() const { return OverlayedByPopup(); }
  bool Decided(float localX) const { return localX > borderOfScreen || localX < -borderOfScreen; }
};
