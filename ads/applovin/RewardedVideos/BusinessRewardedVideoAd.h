// The AppLovin service's rewarded video as the facade sees it (see BusinessFullscreenAd).
#pragma once

#include "ads/applovin/BusinessFullscreenAd.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin::RewardedVideos {

class BusinessRewardedVideoAd : public BusinessFullscreenAd {
 public:
  explicit BusinessRewardedVideoAd(const ApplovinMediationServiceConfig& config)
      : BusinessFullscreenAd(UnitFullscreenAd::Kind::Rewarded, config) {}
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin::RewardedVideos
