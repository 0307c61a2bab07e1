/*
 * Puts up a UI canvas in place of a rewarded ad, with a Countdown component on it that runs the
 * timer and holds the caller's callback. Show builds the canvas and stores the component in the
 * handle behind Current(), through which the other static methods reach the open screen. Timer end
 * and early close both go through Finish, while a teardown from outside ends in OnDestroy.
 */
#include "ads/core/Services/Dummy/DummyRewardedVideoScreen.h"

#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace CorvellaGames::AdlumenModule::Services::Dummy {
namespace {

namespace ui = engine::ui;

class Countdown;
engine::Handle<Countdown>& Current() {
  // Allocated once and never deleted, so the handle stays usable even during program exit.
  static engine::Handle<Countdown>* current = new engine::Handle<Countdown>();
  return *current;
}

// Counts the video down in real time and closes the screen at its end.
class Countdown final : public engine::Component {
 public:
  float secondsLeft = 0.0f;
  engine::Handle<ui::Text> label;
  std::function<void(bool)> onClosed;

  // Takes the callback out before destroying the object, so OnDestroy finds none and cannot report
  // twice. Current() is already cleared when the callback runs, so the callback may call Show
  // again.
  void Finish(bool watchedToEnd) {
    auto done = std::move(onClosed);
    onClosed = nullptr;
    Forget();
    engine::GameObject::Destroy(GetGameObject());
    if (done) done(watchedToEnd);
  }

 protected:
  void Update() override {
    if (!onClosed) return;
    secondsLeft -= engine::Time::UnscaledDeltaTime();
    if (secondsLeft <= 0.0f) {
      secondsLeft = 0.0f;
      Finish(true);
      return;
    }
    // Rounds up: 2.3 seconds left reads "3 s", and 0 never appears here because Finish has run by
    // then.
    if (ui::Text* text = label.Get())
      text->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s";
  }
  void Forget();
  void OnDestroy() override {
    Forget();
    // Torn down with the scene while still up: the video was not watched to its end.
    if (auto done = std::move(onClosed)) done(false);
  }
};

void Countdown::Forget() {
  // A replaced screen may be destroyed after its successor is registered; the check keeps it from
  // clearing the newer handle.
  if (Current().Get() == this) Current().Reset();
}

}  // namespace

bool DummyRewardedVideoScreen::Show(float durationSeconds, std::function<void(bool)> onClosed) {
  if (!engine::Engine::Current()) return false;
  // A new video replaces the one on screen, which then reports nothing.
  if (Countdown* open = Current().Get()) {
    // Emptied first so that Finish removes the old screen silently.
    open->onClosed = nullptr;
    open->Finish(false);
  }
  engine::GameObject* canvas = ui::CreateCanvas("[DummyRewardedVideo]", "Default", 980);
  ui::CreateImage(canvas, "Backdrop", ui::RectSpec::Fill(), engine::Color::Hex(0x101018));
  ui::Text* title = ui::CreateText(canvas, "Title", ui::RectSpec::TopBand(300, 120, 40),
                                   "Rewarded video", 70, engine::Color::White());
  title->bold = true;
  ui::CreateText(canvas, "Placeholder", ui::RectSpec::At({0, 0}, {900, 300}),
                 "Placeholder ad of the dummy mediation service.\nWatch to the end for the reward.",
                 40, engine::Color::Hex(0xc8c8d8));
  ui::Text* label = ui::CreateText(canvas, "Countdown", ui::RectSpec::At({0, -300}, {900, 120}), "",
                                   50, engine::Color::Hex(0xffd75e));
  ui::Button* close =
      ui::CreateButton(canvas, "Close", ui::RectSpec::At({-40, -40}, {120, 120}, {1.0f, 1.0f}), "X",
                       engine::Color::Hex(0x555566));
  auto* countdown = canvas->AddComponent<Countdown>();
  // Zero, negative and NaN durations all become 0, which ends the video at the first Update that
  // has a callback.
  countdown->secondsLeft = durationSeconds > 0.0f ? durationSeconds : 0.0f;
  countdown->label = label;
  countdown->onClosed = std::move(onClosed);
  label->text =
      "Reward in " + std::to_string(static_cast<int>(std::ceil(countdown->secondsLeft))) + " s";
  // Captures no pointer; the click looks the screen up through Current().
  close->onClick.Subscribe([] { CloseEarly(); });
  Current() = countdown;
  return true;
}

bool DummyRewardedVideoScreen::Showing() {
  return static_cast<bool>(Current());
}

void DummyRewardedVideoScreen::CloseEarly() {
  if (Countdown* open = Current().Get()) open->Finish(false);
}

float DummyRewardedVideoScreen::SecondsLeft() {
  Countdown* open = Current().Get();
  return open ? open->secondsLeft : 0.0f;
}

}  // namespace CorvellaGames::AdlumenModule::Services::Dummy
