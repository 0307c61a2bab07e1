/*
 * Flies a tappable creature across the screen and turns a tap into a rewarded video and then gold.
 * StartMove shows it and starts the flight routine, which picks a skin and moves the object frame
 * by frame, while Update looks for the tap. A hit on the first skin asks for the video at once;
 * the second skin goes through a timed splash first, counted down in Update. Hiding the creature
 * or hitting it leaves the flight running, and the flight's end switches the object off.
 */
#include "game/progression/ActiveReward.h"

#include <cmath>
#include <numbers>
#include <random>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/progression/RewardedVideo.h"
#include "game/screens/UpPart.h"
#include "services/presentation/audio/Sonwick.h"

void ActiveReward::OnEnable() {
  IsVisible = true;
}

void ActiveReward::StartMove() {
  IsVisible = true;
  if (auto* sonwick = QW::Sonwick::Sonwick::Instance()) sonwick->PlayThis("SoundFX/FlyingChicken");
  if (auto* c = collider.Get()) c->SetEnabled(true);
  SetVisible(true);
  // A flight still under way is stopped first, or two routines would both set the position.
  StopRoutine(flight_);
  flight_ = StartRoutine(Flight());
}

// Switches the parts and not the object itself, so the flight keeps moving it while it is hidden.
void ActiveReward::SetVisible(bool state) {
  if (auto* f = figure.Get()) f->SetActive(state);
  if (auto* c = collider.Get()) c->SetEnabled(state);
  if (auto* label = goldText.Get()) label->SetActive(state);
  IsVisible = state;
}

engine::Routine ActiveReward::Flight() {
  if (auto* label = goldText.Get()) label->SetActive(true);
  RandomAnimation();
  float t = 0.f;
  while (t <= kFlightSeconds) {
    // x follows the curve while y makes one full sine wave over the flight: 200 at 5 s, back to 0
    // at 10 s and -200 at 15 s.
    GetTransform().SetLocalPosition(
        {1200.f * moveRightLeftCurve.Evaluate(t / kFlightSeconds),
         200.f * std::sin(2.f * std::numbers::pi_v<float> * t / kFlightSeconds)});
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
  }
  GetGameObject()->SetActive(false);
}

void ActiveReward::RandomAnimation() {
  static std::mt19937 random{std::random_device{}()};
  animationType = std::uniform_int_distribution<int>(0, 1)(random);
  currentStates =
      animationType == 1 ? RewardAnimationState::Reward2Idle : RewardAnimationState::Reward1;
  if (auto* f = figure.Get())
    if (auto* body = f->GetComponent<engine::render::SpriteRenderer>())
      body->label = animationType == 1 ? "Bonus (skin 2)" : "Bonus (skin 1)";
}

void ActiveReward::Update() {
  // Below 0 means no splash, so the step that crosses 0 completes it once. With frames of 0.125 s,
  // 0.5 falls to 0 after four frames and completes on the fifth.
  if (splashLeft_ >= 0.f) {
    splashLeft_ -= engine::Time::DeltaTime();
    if (splashLeft_ < 0.f) AnimationState_Complete(RewardAnimationState::Reward2Splash);
  }
  if (!engine::Input::GetMouseButtonDown(0) || engine::ui::EventSystem::IsPointerOverGameObject())
    return;
  engine::physics::RaycastHit hit;
  if (engine::physics::Physics::RaycastFromScreen(engine::Input::MousePosition(), hit) &&
      hit.Name() == kObjectName)
    OnHit();
}

void ActiveReward::OnHit() {
  // Disabled at once, so a second tap during the splash does not hit the creature again.
  if (auto* c = collider.Get()) c->SetEnabled(false);
  hitBefore = true;
  if (auto* label = goldText.Get()) label->SetActive(false);
  if (animationType == 1) {
    currentStates = RewardAnimationState::Reward2Splash;
    splashLeft_ = kSplashSeconds;
    return;
  }
  if (sendEvent) sendEvent("ActiveReward");
  GetRewarded();
}

void ActiveReward::AnimationState_Complete(RewardAnimationState state) {
  if (state != RewardAnimationState::Reward2Splash) return;
  SetVisible(false);
  if (auto* c = collider.Get()) c->SetEnabled(false);
  GetRewarded();
}

void ActiveReward::GetRewarded() {
  // The answer comes in a later frame, when the creature may be gone, so the callback holds a
  // handle and not a bare pointer.
  engine::Handle<ActiveReward> self(this);
  RewardedVideo::Show(
      [self] {
        auto* reward = self.Get();
        if (!reward) return;
        if (auto* bar = reward->upPart.Get())
          bar->StartRoutine(bar->SetGoldForActiveReward(kRewardGold,
                                                        reward->GetTransform().Position(),
                                                        reward->GetGameObject()->GetHandle()));
        engine::Preferences::SetFloat(kChickenFillKey, 1.f);
      },
      [] {}, "ActiveReward");
}
