// The flying reward: a bonus creature (one of two skins) that crosses the game screen for 20 s
// on a wavy path. Tapping it and then watching a rewarded video pays 1000 gold through the top
// bar. The screens that cover the game hide it without stopping its flight. Main thread only;
// the flight is a frame-stepped routine hosted by this component.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine::physics {
class Collider;
}  // namespace engine::physics

class UpPart;

// The creature's animation states.
enum class RewardAnimationState { Reward1, Reward2Idle, Reward2Splash };

class ActiveReward : public engine::Component {
 public:
  static constexpr const char* kObjectName = "ActiveRewarded";
  static constexpr const char* kChickenFillKey = "1ChickenFillAmount";
  static constexpr float kFlightSeconds = 20.f;
  static constexpr int kRewardGold = 1000;

  int animationType = 0;  // 0 first skin, 1 second skin
  RewardAnimationState currentStates = RewardAnimationState::Reward1;
  static inline bool hitBefore = false;
  engine::AnimationCurve moveRightLeftCurve;
  engine::Handle<engine::GameObject> goldText;         // the gold label it carries
  engine::Handle<engine::GameObject> figure;           // its SpriteRenderer names the skin
  engine::Handle<engine::physics::Collider> collider;  // on the object named "ActiveRewarded"
  bool IsVisible = false;
  engine::Handle<UpPart> upPart;
  // Sends the "ActiveReward" game event (the game loop's event dispatcher).
  std::function<void(const std::string&)> sendEvent;

  void StartMove();
  void SetVisible(bool state);
  // The creature was hit by a pointer press that did not land on a UI element.
  void OnHit();
  // The splash animation's length (the placeholder figure has no skeleton to time it).
  static constexpr float kSplashSeconds = 0.5f;
  // The completion of the skin's animation state.
  void AnimationState_Complete(RewardAnimationState state);
  void GetRewarded();
  bool Flying() const { return flight_.IsRunning(); }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine Flight();
  void RandomAnimation();
  engine::RoutineHandle flight_;
  float splashLeft_ = -1.f;  // time left of the splash animation, < 0 when none plays
};
