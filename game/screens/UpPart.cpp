/*
 * Fills in the bar's labels and pictures and moves the gold balance. The gold methods store the
 * new balance first, then either print it directly or give the old balance and the amount to one
 * shared counting routine. Each run of that routine takes a new serial number, and a run whose
 * number is no longer the newest stops writing the counter but still finishes its other steps.
 * Coins fly on routines of their own. UI objects are reached through handles tested before use, so
 * an absent one skips only its own step.
 */
#include "game/screens/UpPart.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/UIManager.h"
#include "game/screens/UiSounds.h"

void UpPart::Awake() {
  if (auto* root = levelBarRoot.Get()) levelBarFirstOffset = root->GetTransform().LocalPosition().y;
}

void UpPart::SetAngel(const std::string& angel, const std::string& category) {
  // Common and Rare angels use the still image; any other category switches on the animated object
  // instead.
  const bool sprite = category == "Common" || category == "Rare";
  if (auto* image = angelImage.Get()) image->GetGameObject()->SetActive(sprite);
  if (auto* animated = angelAnimation.Get()) animated->SetActive(!sprite);
  // The angels' art is not part of the program: the placeholder figure carries the name.
  if (auto* label = angelName.Get()) label->text = angel;
  // The pair "NotShop" and "Angel" leaves the clouds as they are; a "Legendary" angel, for
  // instance, turns them on.
  if (!sprite && !(category == "NotShop" && angel == "Angel") && clouds) {
    // The theme backdrop is loaded by the angel's name; the placeholder keeps its colour.
    clouds->GetGameObject()->SetActive(true);
  }
  engine::Preferences::SetString(kCharacterKey, angel);
  engine::Preferences::SetString(kCharacterCategoryKey, category);
}

void UpPart::SetLevelNumbers(int firstNumber, long long levelNumber) {
  for (int i = 0; i < 5; ++i)
    if (auto* text = levelNumbers[i].Get()) text->text = std::to_string(firstNumber + i);
  std::string head;
  if (auto* manager = LevelManager::Instance.Get()) {
    // Integer division rounds down to the start of the group of five, and 4 more gives its last
    // entry: level 7 gives 7 / 5 * 5 + 4 = 9, as do all levels from 5 to 9.
    if (const std::string* entry = manager->EntryAt(levelNumber / 5 * 5 + 4)) head = *entry;
  }
  // 7 is the length of "Special", so the head keeps the rest of the entry's name.
  if (auto pos = head.find("Special"); pos != std::string::npos) head.erase(pos, 7);
  SetFifthLevelHead(head);
  // Level 18 still shows its head in full colour; from 19 on it becomes a black silhouette under
  // the question mark.
  const bool hidden = levelNumber > 18;
  if (auto* image = fifthLevelHead.Get())
    image->color = hidden ? engine::Color(0, 0, 0, 1) : engine::Color::White();
  if (auto* mark = questionMark.Get()) mark->GetGameObject()->SetActive(hidden);
}

void UpPart::SetFifthLevelHead(const std::string& headName) {
  fifthLevelHeadName = headName;
  // The heads atlas holds no pictures yet: the placeholder head shows the soul's name.
  if (auto* image = fifthLevelHead.Get()) image->label = headName;
  engine::Log::Plain("Fift level head sprite name " + headName + " Success : Succeeded");
}

void UpPart::SetPosAngel(int index) {
  SetProgressBar(index);
}

void UpPart::SetProgressBar(int index) {
  // Five levels have four gaps between them, so index 0 is empty, 2 is half and 4 is full.
  if (auto* fill = levelFillBar.Get()) fill->SetFillAmount(index * 0.25f);
}

void UpPart::SetLevelBar(float, float) {
  // Card mode only; the card-meter mode is not part of the game yet.
}

void UpPart::SetGold(int addGold) {
  const int total = engine::Preferences::GetInt(kGoldKey, 0) + addGold;
  engine::Preferences::SetInt(kGoldKey, total);
  ++countUpSerial_;  // a running count-up no longer owns the counter
  ShowGold(total);
}

// An ordinary function, not a coroutine: the balance is read and stored during the call itself,
// and only the counting is left to the returned routine. With zero or a negative amount the count
// still runs, but makes no coins and does not leave the level.
engine::Routine UpPart::SetGoldWithNextLevel(int addGold) {
  const int g0 = engine::Preferences::GetInt(kGoldKey, 0);
  engine::Preferences::SetInt(kGoldKey, g0 + addGold);
  return CountUp(g0, addGold, 1.f, addGold > 0, {}, false, addGold > 0, {});
}

engine::Routine UpPart::SetGoldForActiveReward(int addGold, engine::Vec2 spawnPos,
                                               engine::Handle<engine::GameObject> closedAfterAnim) {
  const int g0 = engine::Preferences::GetInt(kGoldKey, 0);
  engine::Preferences::SetInt(kGoldKey, g0 + addGold);
  return CountUp(g0, addGold, 0.5f, addGold > 0, spawnPos, true, false, closedAfterAnim);
}

engine::Routine UpPart::CountUp(int g0, int addGold, float seconds, bool coins, engine::Vec2 spawn,
                                bool atSpawn, bool leaveLevel,
                                engine::Handle<engine::GameObject> closedAfterAnim) {
  const int serial = ++countUpSerial_;
  // The component can be destroyed while the routine is suspended, so this handle is checked after
  // each wait before any member is touched.
  engine::Handle<UpPart> self(this);
  if (addGold != 0) UiSounds::Play("PercantageScore", uiManager);
  float t = 0.f;
  while (t <= seconds) {
    // Linear count from the old balance: with g0 = 100, addGold = 40 and seconds = 1, t = 0.25
    // gives 110. Truncation keeps the shown value whole.
    const double v = double(t) / seconds * addGold + g0;
    const long long shown = static_cast<long long>(std::trunc(v));
    // Tested once a frame on the shown value: staying on 110 for two frames makes two coins, and a
    // step from 109 to 111 makes none.
    if (coins && shown % 10 == 0) MakeCoin(spawn, atSpawn);
    // Only the newest count-up writes the counter, so an older one cannot put back a total
    // that misses the newer amount.
    if (serial == countUpSerial_) ShowGold(shown);
    co_await engine::NextFrame{};
    if (!self) co_return;
    t += engine::Time::DeltaTime();
  }
  // The counter ends on the balance itself: every amount added meanwhile is in it.
  if (serial == countUpSerial_) ShowGold(engine::Preferences::GetInt(kGoldKey, 0));
  // This does not depend on the serial, so a count-up that lost the counter to a newer one still
  // leaves the level.
  if (leaveLevel) {
    if (auto* ui = uiManager.Get()) ui->NextLevelButton();
  }
  if (auto* closed = closedAfterAnim.Get()) closed->SetActive(false);
}

void UpPart::MakeCoin(engine::Vec2 at, bool atWorldPosition) {
  engine::GameObject* tmpl = haloCoin.Get();
  if (!tmpl) return;
  engine::GameObject* coin = engine::GameObject::Instantiate(tmpl, tmpl->Parent());
  ++coinsMade_;
  // A coin without a spawn point starts at the origin of the template's parent.
  if (atWorldPosition)
    coin->GetTransform().SetPosition(at);
  else
    coin->GetTransform().SetLocalPosition({0.f, 0.f});
  StartRoutine(GoldGoToUp(coin->GetHandle()));
}

// Moves the coin in a straight line for half a second, then destroys it. The target is read once
// at the start, and without a counter the coin stays where it is. After the first wait only locals
// are used, so the flight does not need this component to stay alive.
engine::Routine UpPart::GoldGoToUp(engine::Handle<engine::GameObject> coin) {
  constexpr float T = 0.5f;
  if (!coin) co_return;
  const engine::Vec2 start = coin->GetTransform().Position();
  const engine::Vec2 end =
      goldNumber ? goldNumber->GetGameObject()->GetTransform().Position() : start;
  coin->SetActive(true);
  float t = 0.f;
  while (t <= T) {
    if (!coin) co_return;
    coin->GetTransform().SetPosition(start + (end - start) * std::min(1.f, t / T));
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
  }
  if (auto* c = coin.Get()) engine::GameObject::Destroy(c);
}

// The colour and curve are taken by value because the routine's frame must own them across the
// waits.
engine::Routine UpPart::SetNotEnoughGold(engine::Color colour, engine::AnimationCurve curve) {
  engine::Handle<engine::GameObject> background =
      goldNumber ? engine::Handle<engine::GameObject>(goldNumber->GetGameObject()->Parent())
                 : engine::Handle<engine::GameObject>();
  auto tint = [&](const engine::Color& c) {
    if (auto* bg = background.Get())
      if (auto* image = bg->GetComponent<engine::ui::Image>()) image->color = c;
  };
  tint(colour);
  float t = 0.f;
  while (t <= 1.f) {
    if (auto* bg = background.Get()) {
      const float s = curve.Evaluate(t);
      bg->GetTransform().SetLocalScale({s, s});
    }
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
  }
  // Full scale and white are set outright, so the background ends neutral wherever the curve
  // stopped.
  if (auto* bg = background.Get()) bg->GetTransform().SetLocalScale({1.f, 1.f});
  tint(engine::Color::White());
}

void UpPart::ShowGold(long long value) {
  if (auto* text = goldNumber.Get()) text->text = std::to_string(value);
}

std::string UpPart::GoldShown() const {
  auto* text = goldNumber.Get();
  return text ? text->text : std::string();
}
