#include "game/screens/UpPart.h"

void UpPart::Awake() {}
void UpPart::SetAngel(const std::string&, const std::string&) {}
void UpPart::SetLevelNumbers(int, long long) {}
void UpPart::SetFifthLevelHead(const std::string&) {}
void UpPart::SetPosAngel(int) {}
void UpPart::SetProgressBar(int) {}
void UpPart::SetLevelBar(float, float) {}
void UpPart::SetGold(int) {}
engine::Routine UpPart::SetGoldWithNextLevel(int) {
  co_return;
}
engine::Routine UpPart::SetGoldForActiveReward(int, engine::Vec2,
                                               engine::Handle<engine::GameObject>) {
  co_return;
}
engine::Routine UpPart::GoldGoToUp(engine::Handle<engine::GameObject>) {
  co_return;
}
engine::Routine UpPart::SetNotEnoughGold(engine::Color, engine::AnimationCurve) {
  co_return;
}
std::string UpPart::GoldShown() const {
  return {};
}
