// Links the game loop with the judging screens: the screens read the level state and call the
// loop's steps through GameManagerJudgingLoop, and the loop's calls into the screens
// (GameManager::screens) are bound to UIManager and UpPart. Every binding holds handles, so a
// destroyed screen turns its calls into no-ops. Main thread only.
#pragma once

#include "game/screens/JudgingLoop.h"

class GameManager;
class UIManager;
class UpPart;

// The game loop's state and steps as the screens see them, over GameManager::INSTANCE and
// LevelManager::Instance (reads answer 0 or false while they are gone).
class GameManagerJudgingLoop : public JudgingLoop {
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
  // Which total was larger at the verdict: 0 heaven, 1 hell, 2 neither (CharacterStates).
  void SetCurrentStates(int state) override;
  void SendEvent(const std::string& name) override;
  void NextLevel() override;
  void StartLevel() override;
  void PlayMainCharacterUp() override;
};

namespace ScreensLink {

// Installs GameManagerJudgingLoop on the screen and binds the loop's screen calls to it and to
// the top bar (which may be null).
void Link(GameManager& game, UIManager& ui, UpPart* upPart);

}  // namespace ScreensLink
