// The AppLovin unit of one rewarded-video ad unit id (see UnitFullscreenAd): its Closed
// carries whether the reward arrived before the hide. Main thread.
#pragma once

#include "ads/applovin/UnitFullscreenAd.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin::RewardedVideos {

class UnitRewardedVideoAd : public UnitFullscreenAd {
 public:
  explicit UnitRewardedVideoAd(const std::string& adUnitId)
      : UnitFullscreenAd(Kind::Rewarded, adUnitId) {}
  std::string ToString() const override { return "UnitRewardedVideoAd"; }
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin::RewardedVideos
