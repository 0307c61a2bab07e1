// The judging screen's controller: the panel of each level kind, the reset before each level,
// the tap that opens the question book, the book's questions and animations, the points panel,
// and after a verdict the level gold and the level-complete sequence (completion panel, claim
// meter, next button, the step to the next level). One scene component; its fields are set by
// the judging canvas builder. Main thread only; every wait is a frame-stepped routine hosted by
// this component. The level state comes through `loop` (see JudgingLoop).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/routine/Routine.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelType.h"
#include "game/gameplay/MiniLevelsProperties.h"
#include "game/screens/JudgingLoop.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

class ClaimMeter;
class UpPart;

// Index into UIManager::levelPanels (1 to 6 are numbered like LevelType).
enum class LevelPanels {
  MainLevel = 0,
  CharacterVS,
  QuickJudge,
  ActionJudge,
  Query,
  LieDetector,
  SoulBond
};

// Which screen the debug options ask the level-complete sequence for.
enum class DebugTestScreen { None, AngelRankUp };

// The question book's view.
struct BookView {
  engine::Handle<engine::ui::Text> bookText;
  engine::Handle<engine::ui::Image> bookImage;
  engine::Handle<engine::GameObject> answerBar;
  engine::Handle<engine::GameObject> bookPanel;   // the book's parent object
  engine::Handle<engine::GameObject> bookCanvas;  // the book itself (moved up and down)
};

// The mini-level unlock icon on the completion panel.
struct MiniLevelProgressView {
  engine::Handle<engine::GameObject> particle;
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::ui::Image> fillImage;  // its parent is the icon's bar
  engine::Handle<engine::ui::Text> progressText;
  engine::Handle<engine::GameObject> icon;  // the object scaled by the full-bar effect
};

class UIManager : public engine::Component {
 public:
  // The gold multiplier of the claim offers, the rank-up reward and the plain reward.
  static constexpr int kGoldMultiplier = 2;

  UIManager();
  ~UIManager() override;

  // The game loop's state and steps; a LocalJudgingLoop until the loop installs its own.
  std::unique_ptr<JudgingLoop> loop;

  BookView book;
  std::array<engine::Handle<engine::ui::Text>, 2> points;  // [0] sin, [1] favour
  engine::Handle<engine::GameObject> pointsRow;            // parent of points[0]
  engine::Handle<engine::GameObject> pointsPanel;          // parent of the row
  engine::Handle<engine::ui::Slider> scrollBar;
  std::vector<engine::Vec2> pointsStartPos;
  engine::AnimationCurve bookAnimationStartCurve;
  engine::AnimationCurve bookAnimationQuestionTransitionCurve;
  engine::Handle<engine::ui::RectTransform> levelCompletePanel;
  engine::Handle<engine::ui::RectTransform> levelCompleteCircle;
  engine::Handle<engine::ui::Image> sliderHandle;
  engine::AnimationCurve sliderHandleAnimationCurve;
  bool sliderHandleAnimationStop = false;
  engine::Handle<engine::ui::Text> levelCompletedText;
  engine::Handle<engine::ui::Text> tapToJudgeText;
  engine::Handle<engine::ui::Button> nextLevelButton;
  std::array<engine::Handle<engine::GameObject>, 7> levelPanels;
  engine::Handle<UpPart> upPart;
  MiniLevelProgressView miniLevelProgress;
  engine::Handle<engine::GameObject> quickJudgeQuestionBox;
  engine::Handle<engine::ui::Image> backgroundImage;
  engine::Handle<engine::GameObject> queryLevel, soulBondLevel, lieDetectorLevel;
  engine::Handle<ClaimMeter> claimMeter;
  engine::Handle<engine::GameObject> specialLevelPopUp, angelRankUp;
  int addGold = 0;
  std::array<engine::Handle<engine::ui::Image>, 2> tables;
  engine::RoutineHandle claimCoroutine;
  bool curtainOpen = false;
  engine::Handle<engine::GameObject> rateUsPanel;
  engine::Handle<engine::ui::Button> dailyTaskButton, shopButton;
  engine::Handle<engine::GameObject> NoConnectionView;
  bool HoldInterstitial = false;
  engine::RoutineHandle lastQuestionRoutine;
  engine::Handle<engine::GameObject> mainLevelPlayer;  // the main-level soul
  engine::Handle<engine::GameObject> activeReward;     // the flying reward (off at level end)

  static constexpr const char* kMiniLevelLockProgressKey = "MiniLevelLockProgress";
  static constexpr float kLevelBookY = -1800.f;  // the book's place below the screen

  // --- Before the verdict ---
  void SetStartTransforms();
  void ResetUI();
  void ResetUIMiniLevel(LevelType type);
  // Mini-level set-ups: the mini-level screens come later; these do nothing yet.
  void SetQuickJudgeCharactersStartPos();
  void SetActionJudgeBookPos();
  void SetCharacterVSCharacersStartPoint();
  void SetSoulCharacterStartPos();
  void SetStartLieDetector(const std::string& name);
  void SetStartQuery(const std::string& name);
  void SetStartSoulBond(const std::string& name);
  void SetStartActionJudgeBooks();

  engine::Routine TapTextAnimation();
  void StartCoroutineBookUpAnimation();
  void CheckNoConnectionView(bool connection);
  engine::Routine BookUpAnimation(float upYPos, bool fail);
  engine::Routine SliderHandleAnimation();
  // Shows one question of a main level (the current entry comes from LevelManager).
  void SetQuestion(const Question& questionProperties);
  void SetScrollBar();
  void SetLevelEndPoints();
  engine::Routine BookDownAnimation(bool reigns);
  void SetCharacterToUpPart();
  void DailyTaskButtonClick();
  void ShopButtonClick();
  static void SetActiveFalse(engine::GameObject* object);
  static void SetActiveTrue(engine::GameObject* object);

  // --- After the verdict ---
  int CalculatePoint(bool sign) const;  // sign true: heaven
  void MovePointToUpPart(bool sign);
  bool CheckCollectionOpenOrder(bool hellHeaven) const;
  void SuccesGame();
  void CheckMiniLevelIconProgress();
  engine::Routine PutDelay(float totalTime);
  engine::Routine LevelCompletePanelAnimation();
  engine::Routine GetLevelCompletedScreen(DebugTestScreen screen);
  bool AngelRankUpCheck() const;
  engine::Routine StartClaim();
  void SetLevelCompletePanel();
  engine::Routine LevelCompleteCircleAnimation(engine::Handle<engine::ui::RectTransform> rect);
  engine::Routine MiniLevelProgressSet();
  engine::Routine LevelCompleteLockProgressFullAnimation();
  engine::Routine AppearsLater(float waitForSeconds);
  void NoThanks();
  void NextLevelButton();
  engine::Routine ClaimCoroutine();
  void DebugLevelCompleteScreen();
  void DebugAngelRankUpScreen();

  // The level on screen has been left (NextLevelButton ran); cleared by the next reset.
  bool LevelLeft() const { return levelLeft_; }

 protected:
  void Awake() override;

 private:
  // Steps that belong to later screens and do nothing yet.
  void ShowRatePopUpWhenDue();         // the rate pop-up
  void ShowAngelRankUpPanel();         // the rank-up pop-up
  void RefreshSmallCrossPromoImage();  // the small cross-promotion button's picture
  engine::Routine QuestionRoutine(Question question);
  // The mini-level progress lives with the level data (LevelManager); null without it.
  static MiniLevelsProperties* MiniLevels();
  std::string CurrentEntry() const;

  bool levelLeft_ = false;
};
