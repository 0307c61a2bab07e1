// What the game loop asks of the judging screen (UIManager), the top bar (UpPart) and the
// collections while a level runs, as a set of calls that the main scene binds to those
// objects. A call that is not bound does nothing, so the loop runs with any subset of the
// screens present (tests bind their own). Main thread only; the calls run synchronously.
#pragma once

#include <functional>
#include <string>

#include "game/gameplay/Level.h"
#include "game/gameplay/LevelType.h"

struct JudgingScreens {
  // UIManager.
  std::function<void()> setCharacterToUpPart;  // equips the saved angel, then StartLevel
  std::function<void()> resetUI;               // the screen for a new main level
  std::function<void(LevelType)> resetUIMiniLevel;
  std::function<void(const Question&)> setQuestion;    // shows one question of a main level
  std::function<void()> tapTextAnimation;              // waits for the tap that opens the book
  std::function<void()> setLevelEndPoints;             // shows the sin and favour totals
  std::function<void(bool reigns)> bookDownAnimation;  // lowers the book, turns the swipe on
  std::function<void(bool heaven)> movePointToUpPart;  // level gold and level complete
  std::function<void()> succesGame;                    // a mini level's success step
  std::function<void()> specialLevelPopUp;
  std::function<void(bool first)> chooseAction;  // an action-judge card was tapped
  std::function<void()> hideBookImage;
  std::function<void()> unloadLevelAssets;  // releases the level's sprites and atlases
  std::function<void(bool)> setDailyTaskAndShopButtons;
  std::function<void(bool)> setCollectionButtons;
  std::function<void()> sliderHandleAnimationStop;  // the first slider change ends the hint
  // UpPart.
  std::function<void(int firstLevelNumber)> setLevelNumbers;
  std::function<void(int position)> setPosAngel;
  std::function<void(int gold)> setGoldWithNextLevel;
  // The collections (until they are built, nothing is judged and the stacks hold as many souls
  // as the shipped collection order has slots).
  std::function<bool(const std::string& name)> hasBeenJudged;
  std::function<int()> collectionSlotCount;

  // Calls `f` with the arguments when it is bound.
  template <class F, class... Args>
  static void Call(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
  }
};
