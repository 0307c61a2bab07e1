// The game's analytics events. GameEventDispatcher is the dispatcher of named game events: it
// turns a game event name into the events sent, numbers them with the running level (1-based),
// bounds them by the game's event list and falls silent for good once the stored "AdjustLoop"
// is set. The game loop owns one and keeps its level state current. SendSlotEvent, CustomEvents
// and the loading screen send directly. Everything goes through GameAnalytics. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/gameplay/EventIDList.h"

class GameEventDispatcher {
 public:
  static constexpr const char* kLevelLoop = "LevelLoop";
  static constexpr const char* kAdjustLoop = "AdjustLoop";
  static constexpr const char* kLastEventLevelNumber = "LastEventLevelNumber";
  static constexpr const char* kLevel = "Level";

  // The game loop's state that the events read.
  int levelNumber = 0;              // 0-based count of levels played
  std::vector<std::string> levels;  // the level order's entry names
  EventIDList eventIDList;
  std::function<void()> reloadLevelOrder;  // called at level index 0, before anything is read

  // Sends what the table says for the game event name; an unknown name sends nothing.
  void SendEvent(const std::string& name);
  // "HellSlot" or "HeavenSlot" with the 1-based slot number, bounded by its array.
  void SendSlotEvent(const std::string& name, int slot) const;
};

class CustomEvents {
 public:
  // "answerScroll" with "level" (levelNumber + 1), "question" (questionNumber + 1), "answer".
  static void AnswerScroll(int levelNumber, int questionNumber, int point);
  // "choseHellHeaven" with "level" (levelNumber + 1) and "answer" "True" or "False".
  static void ChoseHellHeaven(int levelNumber, bool isHeaven);
};
