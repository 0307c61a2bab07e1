// Connects the judging screens to the game loop of the main scene: GameManagerLoop is the
// screens' JudgingLoop over GameManager.INSTANCE and LevelManager.Instance (it does nothing, and
// reads zeros, while they are absent); BindJudgingScreens gives the game loop the screens' calls
// (GameManager.screens) and the screens the loop. The main scene's builder calls it once after
// building the judging canvas. Main thread only.
#pragma once

#include "game/screens/JudgingCanvasBuilder.h"
#include "game/screens/JudgingLoop.h"

class GameManager;

class GameManagerLoop : public JudgingLoop {
 public:
  long long LevelNumber() const override;
  float SinPoint() const override;
  float FavorPoint() const override;
  void SetQuestionNumber(int questionNumber) override;
  int QuestionNumber() const override;
  void SetClickSfx(bool on) override;
  bool ClickSfx() const override;
  bool TapBool() const override;
  void SetTapBool(bool value) override;
  bool StartGameBool() const override;
  void SetStartGameBool(bool value) override;
  void SetSwipeBool(bool value) override;
  bool OverlayedByPopup() const override;
  void SetCurrentStates(int state) override;
  void SendEvent(const std::string& name) override;
  void NextLevel() override;
  void StartLevel() override;
  void PlayMainCharacterUp() override;
};

// Binds the game loop and the judging canvas both ways.
void BindJudgingScreens(GameManager& game, const JudgingCanvas& canvas);
