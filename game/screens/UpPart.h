// The top bar of the judging screen and the player's gold wallet: the equipped angel, the strip
// of the five levels of the current group with its progress fill and the group's fifth head,
// and the gold counter. Every change of the player's gold goes through it; it alone writes the
// stored "Gold". Count-ups are frame-stepped routines hosted by this component; the stored
// value is final before the counter starts moving. Main thread only.
#pragma once

#include <array>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIManager;

class UpPart : public engine::Component {
 public:
  static constexpr const char* kGoldKey = "Gold";
  static constexpr const char* kCharacterKey = "Character";
  static constexpr const char* kCharacterCategoryKey = "CharacterCategory";

  engine::Handle<engine::ui::Image> levelFillBar;
  engine::Handle<engine::ui::Image> clouds;
  engine::Handle<engine::GameObject> levelBarRoot;
  std::array<engine::Handle<engine::ui::Text>, 5> levelNumbers;
  engine::Handle<engine::ui::Image> fifthLevelHead;
  engine::Handle<engine::ui::Text> goldNumber;  // its parent carries the counter's background
  engine::Handle<engine::ui::Text> questionMark;
  engine::Handle<engine::GameObject> haloCoin;  // template of the flying coin
  engine::Handle<engine::GameObject> angelAnimation;
  engine::Handle<engine::ui::Image> angelImage;
  engine::Handle<engine::ui::Text> angelName;  // the placeholder angel's label
  std::string fifthLevelHeadName;
  float levelBarFirstOffset = 0.f;
  engine::Handle<UIManager> uiManager;  // leaves the level after a gain

  // Equips and stores the angel ("NotShop", "Common", "Rare" or "Legendary").
  void SetAngel(const std::string& angelName, const std::string& category);
  // The strip's five numbers from firstNumber and the fifth head of the group of levelNumber.
  void SetLevelNumbers(int firstNumber, long long levelNumber);
  void SetFifthLevelHead(const std::string& headName);
  void SetPosAngel(int index);
  void SetProgressBar(int index);
  // Card mode only: strip root scale and offset.
  void SetLevelBar(float size, float offset);
  // Adds gold at once and shows the new total at once.
  void SetGold(int addGold);
  // Adds gold at once, counts the counter up over 1 s (coins for a gain), then for a gain
  // leaves the level (UIManager::NextLevelButton).
  engine::Routine SetGoldWithNextLevel(int addGold);
  // Adds gold at once, counts up over 0.5 s with coins from spawnPos, then hides the object.
  engine::Routine SetGoldForActiveReward(int addGold, engine::Vec2 spawnPos,
                                         engine::Handle<engine::GameObject> closedAfterAnim);
  engine::Routine GoldGoToUp(engine::Handle<engine::GameObject> coin);
  engine::Routine SetNotEnoughGold(engine::Color colour, engine::AnimationCurve curve);

  // What the counter shows now.
  std::string GoldShown() const;
  int CoinsMade() const { return coinsMade_; }

 protected:
  void Awake() override;

 private:
  engine::Routine CountUp(int g0, int addGold, float seconds, bool coins, engine::Vec2 spawn,
                          bool atSpawn, bool leaveLevel,
                          engine::Handle<engine::GameObject> closedAfterAnim);
  void ShowGold(long long value);
  void MakeCoin(engine::Vec2 at, bool atWorldPosition);

  int countUpSerial_ = 0;  // the newest count-up owns the counter
  int coinsMade_ = 0;
};
