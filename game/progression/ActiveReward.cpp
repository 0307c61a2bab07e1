#include "game/progression/ActiveReward.h"

void ActiveReward::OnEnable() {}
void ActiveReward::Update() {}
void ActiveReward::StartMove() {}
void ActiveReward::SetVisible(bool) {}
void ActiveReward::OnHit() {}
void ActiveReward::AnimationState_Complete(RewardAnimationState) {}
void ActiveReward::GetRewarded() {}
engine::Routine ActiveReward::Flight() {
  co_return;
}
void ActiveReward::RandomAnimation() {}
