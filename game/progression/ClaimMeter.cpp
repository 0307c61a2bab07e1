/*
 * Runs the claim dial: a routine swings the needle, prices the offer from its angle and waits for
 * the claim. The claim button starts a rewarded video, whose success sets the static flag
 * takeClaim; the routine sees the flag on its next pass, pays the last offer and ends. The flag
 * must be false when a swing starts, or the plain level gold is paid at once.
 */
#include "game/progression/ClaimMeter.h"

#include <cmath>

#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/RewardedVideo.h"
#include "game/screens/UIManager.h"
#include "game/screens/UiSounds.h"
#include "game/screens/UpPart.h"

void ClaimMeter::Awake() {
  if (auto* button = claimButton.Get()) {
    engine::Handle<ClaimMeter> self(this);
    button->onClick.Subscribe([self] {
      if (auto* meter = self.Get()) meter->ClaimReward();
    });
  }
}

// The top zone spans 0 degrees, hence the two ranges. For 50 gold, 340 degrees gives 150 times
// kGoldMultiplier and 90 degrees gives 100 times.
int ClaimMeter::OfferFor(int gold, float e) {
  const bool top = (e > 325.f && e < 360.f) || (e > 0.f && e < 35.f);
  return gold * UIManager::kGoldMultiplier * (top ? 3 : 2);
}

engine::Routine ClaimMeter::MeterAnimation(int gold) {
  engine::Handle<ClaimMeter> self(this);
  if (auto* button = claimButton.Get()) button->interactable = true;
  float t = 0.f;
  offered_ = gold;
  while (self) {
    // Tested before the needle moves on, or the sum paid could differ from the one on show.
    if (takeClaim) {
      UiSounds::Stop("Meter");
      if (auto* bar = upPart.Get()) bar->StartRoutine(bar->SetGoldWithNextLevel(offered_));
      co_return;
    }
    if (auto* needle = claimMeter.Get()) {
      // With unrotated parents, a curve value of 0.3 gives -32 degrees, read below as 328 and
      // inside the top zone; 0.25 gives -40, so 320, outside it.
      needle->GetTransform().SetLocalRotation(meterCurve.Evaluate(t / 1.f) * 160.f - 80.f);
      float e = std::fmod(needle->GetTransform().Rotation(), 360.f);
      if (e < 0.f) e += 360.f;
      offered_ = OfferFor(gold, e);
    }
    if (auto* text = goldText.Get()) text->text = std::to_string(offered_);
    t += engine::Time::DeltaTime();
    if (t > 1.f) {
      UiSounds::Play("Meter", uiManager);
      t = 0.f;
    }
    co_await engine::NextFrame{};
  }
}

void ClaimMeter::ClaimReward() {
  auto setButtons = [](const engine::Handle<ClaimMeter>& meter, bool on) {
    auto* m = meter.Get();
    if (!m) return;
    if (auto* button = m->claimButton.Get()) button->interactable = on;
    if (auto* ui = m->uiManager.Get())
      if (auto* next = ui->nextLevelButton.Get()) next->interactable = on;
  };
  engine::Handle<ClaimMeter> self(this);
  setButtons(self, false);
  UiSounds::Play("GetReward", uiManager);
  RewardedVideo::Show(
      [] {
        // Success leaves both buttons locked; the failure callback unlocks them for another try.
        takeClaim = true;
        engine::Preferences::SetFloat(kClaimFillKey, 1.f);
      },
      [self, setButtons] { setButtons(self, true); }, kVideoTag);
}
