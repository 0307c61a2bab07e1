#include "game/progression/ClaimMeter.h"

void ClaimMeter::Awake() {}
int ClaimMeter::OfferFor(int gold, float) {
  return gold;
}
engine::Routine ClaimMeter::MeterAnimation(int) {
  co_return;
}
void ClaimMeter::ClaimReward() {}
