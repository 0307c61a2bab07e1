/*
 * Draws a full-screen placeholder for a simulated ad and reports whether it was watched to the
 * end. MaxSimulator calls Present, which builds the canvas, stores the answer callback in the
 * shared OverlayState and starts the Countdown routine. The button, or a direct call, leads to
 * Close, which tears the overlay down and hands the result back. One static state serves the whole
 * overlay, so it holds one ad at a time.
 */
#include "platform/applovin/MaxAdOverlay.h"

#include <fmt/format.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "platform/applovin/MaxSimulator.h"

namespace platform::applovin {
namespace {

struct OverlayState {
  engine::Handle<engine::GameObject> canvas;
  engine::Handle<engine::ui::Text> countdown;
  engine::Handle<engine::ui::Text> buttonLabel;
  engine::RoutineHandle ticker;
  // Receives true if the ad was watched to its end; empty once it has been called.
  std::function<void(bool)> answer;
  bool finished = false;  // the ad has played to its end
};

OverlayState& Overlay() {
  static OverlayState state;
  return state;
}

const char* KindLabel(FullscreenKind kind) {
  switch (kind) {
    case FullscreenKind::Interstitial:
      return "Interstitial ad";
    case FullscreenKind::AppOpen:
      return "App-open ad";
    case FullscreenKind::Rewarded:
      break;
  }
  return "Rewarded video";
}

engine::Routine Countdown(double seconds, bool rewarded) {
  const double end = engine::Time::TimeAsDouble() + seconds;
  // Destroying the canvas ends the loop, so the routine doesn't outlive the overlay.
  while (Overlay().canvas) {
    const double left = end - engine::Time::TimeAsDouble();
    if (left <= 0) break;
    // Adding 0.499 before rounding shows nearly the next whole second up: 4.2 s left becomes 4.699
    // and reads "5 s", and 0.3 s left still reads "1 s".
    if (auto* text = Overlay().countdown.Get()) text->text = fmt::format("{:.0f} s", left + 0.499);
    co_await engine::NextFrame{};
  }
  Overlay().finished = true;
  if (auto* text = Overlay().countdown.Get())
    text->text = rewarded ? "Reward earned" : "Ad finished";
  if (auto* label = Overlay().buttonLabel.Get()) label->text = "Close";
}

void Present(const FullscreenShow& show, std::function<void(bool)> answer) {
  using namespace engine::ui;
  engine::GameObject* canvas = CreateCanvas("[MaxAdOverlay]", "Default", 2000);
  if (!canvas) {
    answer(false);  // no engine to show it in: nothing was watched
    return;
  }
  OverlayState& o = Overlay();
  // Clears the finished flag of the previous ad; otherwise an early close of this one would count
  // as watched.
  o = OverlayState{};
  o.canvas = canvas->GetHandle();
  o.answer = std::move(answer);
  const bool rewarded = show.kind == FullscreenKind::Rewarded;
  CreateImage(canvas, "Backdrop", RectSpec::Fill(), engine::Color::Hex(0x1c1c28));
  CreateText(canvas, "Kind", RectSpec::At({0, 420}, {1000, 110}), KindLabel(show.kind), 72,
             engine::Color::White());
  CreateText(canvas, "Placeholder", RectSpec::At({0, 280}, {1000, 80}),
             "Simulated AppLovin MAX ad (placeholder)", 40, engine::Color::Hex(0xb8b8c8));
  CreateText(canvas, "Network", RectSpec::At({0, 160}, {1000, 80}),
             fmt::format("{} - {}", show.ad.NetworkName, show.ad.AdUnitIdentifier), 36,
             engine::Color::Hex(0x8fa8ff));
  o.countdown = CreateText(canvas, "Countdown", RectSpec::At({0, -20}, {1000, 140}), "", 96,
                           engine::Color::White());
  Button* close =
      CreateButton(canvas, "Close", RectSpec::At({0, -420}, {420, 130}),
                   rewarded ? "Skip (no reward)" : "Skip", engine::Color::Hex(0x9a9a9a));
  o.buttonLabel = close->GetGameObject()->GetComponentInChildren<Text>();
  // The flag is read at the click, not when the button is built, so the same button means skip
  // before the countdown ends and close after it.
  close->onClick.Subscribe([] { MaxAdOverlay::Close(Overlay().finished); });
  // A length of zero or less falls back to the 5 s default.
  const double seconds = show.durationSeconds > 0 ? show.durationSeconds : MaxAdOverlay::kAdSeconds;
  o.ticker = engine::Routines::Start(Countdown(seconds, rewarded));
}

}  // namespace

void MaxAdOverlay::Install() {
  MaxSimulator::SetPresenter(Present);
}

void MaxAdOverlay::Uninstall() {
  // Without a presenter, shown ads are answered by the simulator's settings. An ad already on
  // screen stays and keeps its answer.
  MaxSimulator::SetPresenter(nullptr);
}

bool MaxAdOverlay::Shown() {
  return static_cast<bool>(Overlay().canvas);
}

void MaxAdOverlay::Close(bool watched) {
  OverlayState& o = Overlay();
  if (engine::GameObject* canvas = o.canvas.Get()) engine::GameObject::Destroy(canvas);
  o.canvas.Reset();
  if (o.ticker) engine::Routines::Stop(o.ticker);
  // The callback is moved out and cleared before it runs, so a second Close answers nothing and an
  // answer that leads to a new Present doesn't lose that ad's callback.
  auto answer = std::move(o.answer);
  o.answer = nullptr;
  if (answer) answer(watched);
}

}  // namespace platform::applovin
