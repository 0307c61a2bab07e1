// The rewarded videos spread over several ad units, chosen by revenue (see MultiFullscreenAd).
#pragma once

#include "ads/applovin/MultiFullscreenAd.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin::RewardedVideos {

class MultiRewardedVideoAd : public MultiFullscreenAd {
 public:
  static constexpr const char* FirstRewardedVideoTimeoutContext =
      "FirstRewardedVideoTimeoutContext";
  explicit MultiRewardedVideoAd(const std::vector<std::string>& ids)
      : MultiFullscreenAd(UnitFullscreenAd::Kind::Rewarded, ids) {}
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin::RewardedVideos
