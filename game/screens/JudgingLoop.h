// What the judging screens read from and ask of the game loop: the level state (level number,
// the sin and favour totals, the tap and swipe switches, the click-sound switch) and the steps
// that belong to the loop (the next level, game events, the start of a level, the soul's rise).
// UIManager owns one. The game loop installs an adapter over its own objects; until then, and
// in tests and screen pictures, LocalJudgingLoop keeps the state itself. Main thread only.
#pragma once

#include <string>
#include <vector>

class JudgingLoop {
 public:
  virtual ~JudgingLoop() = default;

  // 0-based count of levels played (keeps growing past the end of the level order).
  virtual long long LevelNumber() const = 0;
  virtual float SinPoint() const = 0;
  virtual float FavorPoint() const = 0;
  virtual void SetQuestionNumber(int questionNumber) = 0;
  virtual int QuestionNumber() const = 0;

  // The click-sound switch: off while another game sound plays.
  virtual void SetClickSfx(bool on) = 0;
  virtual bool ClickSfx() const = 0;
  // The tap that opens the book, the first tap of the run, the swipe switch.
  virtual bool TapBool() const = 0;
  virtual void SetTapBool(bool value) = 0;
  virtual bool StartGameBool() const = 0;
  virtual void SetStartGameBool(bool value) = 0;
  virtual void SetSwipeBool(bool value) = 0;
  // Settings, daily tasks or shop cover the screen.
  virtual bool OverlayedByPopup() const = 0;

  // Which total was larger at the verdict: 0 favour, 1 sin, 2 equal.
  virtual void SetCurrentStates(int state) = 0;

  // Sends a named game event to analytics.
  virtual void SendEvent(const std::string& name) = 0;
  // Stores the level and starts the next entry of the level order.
  virtual void NextLevel() = 0;
  // Starts the level of the stored level number (the game's start).
  virtual void StartLevel() = 0;
  // The main-level soul plays its Up animation once (after the book went down).
  virtual void PlayMainCharacterUp() = 0;
};

// Keeps the level state itself and records what it was asked; the steps do nothing else.
class LocalJudgingLoop : public JudgingLoop {
 public:
  long long levelNumber = 0;
  float sinPoint = 0.f;
  float favorPoint = 0.f;
  int questionNumber = 0;
  bool clickSFX = true;
  bool tapBool = false;
  bool startGameBool = false;
  bool swipeBool = false;
  bool overlayedByPopup = false;
  int currentStates = 2;
  std::vector<std::string> sentEvents;
  int nextLevelCalls = 0;
  int startLevelCalls = 0;
  int characterUpCalls = 0;

  long long LevelNumber() const override { return levelNumber; }
  float SinPoint() const override { return sinPoint; }
  float FavorPoint() const override { return favorPoint; }
  void SetQuestionNumber(int n) override { questionNumber = n; }
  int QuestionNumber() const override { return questionNumber; }
  void SetClickSfx(bool on) override { clickSFX = on; }
  bool ClickSfx() const override { return clickSFX; }
  bool TapBool() const override { return tapBool; }
  void SetTapBool(bool value) override { tapBool = value; }
  bool StartGameBool() const override { return startGameBool; }
  void SetStartGameBool(bool value) override { startGameBool = value; }
  void SetSwipeBool(bool value) override { swipeBool = value; }
  bool OverlayedByPopup() const override { return overlayedByPopup; }
  void SetCurrentStates(int state) override { currentStates = state; }
  void SendEvent(const std::string& name) override { sentEvents.push_back(name); }
  void NextLevel() override { ++nextLevelCalls; }
  void StartLevel() override { ++startLevelCalls; }
  void PlayMainCharacterUp() override { ++characterUpCalls; }
};
