// The claim meter of the level-complete screen: a needle swings over a dial and the gold
// offered is the level's gold times the gold multiplier times 3 while the needle stands in the
// top zone, else times 2. Claim shows a rewarded video; once it is watched the meter pays the
// offer shown on its last frame through the top bar, which then leaves the level. Main thread
// only; the swing is a frame-stepped routine started by UIManager (which keeps its handle).
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class ShineAnimationButton;
class UIManager;
class UpPart;

class ClaimMeter : public engine::Component {
 public:
  static constexpr const char* kClaimFillKey = "1ClaimFillAmount";
  static constexpr const char* kVideoTag = "ClaimMeter";

  engine::Handle<engine::GameObject> claimMeter;  // the needle
  engine::AnimationCurve meterCurve;              // the swing over one second, 0..1
  static inline bool takeClaim = false;           // the claim's video was watched
  engine::Handle<engine::ui::Button> claimButton;
  engine::Handle<engine::ui::Text> goldText;
  engine::Handle<ShineAnimationButton> shineAnimation;
  engine::Handle<UpPart> upPart;
  engine::Handle<UIManager> uiManager;  // its next button is locked while a video runs

  // The gold offered for a level gold when the needle's world angle is e degrees.
  static int OfferFor(int gold, float worldAngleDegrees);
  engine::Routine MeterAnimation(int gold);
  void ClaimReward();
  int Offered() const { return offered_; }

 protected:
  void Awake() override;

 private:
  int offered_ = 0;
};
