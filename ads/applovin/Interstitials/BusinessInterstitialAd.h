// The AppLovin service's interstitial as the facade sees it (see BusinessFullscreenAd).
#pragma once

#include "ads/applovin/BusinessFullscreenAd.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin::Interstitials {

class BusinessInterstitialAd : public BusinessFullscreenAd {
 public:
  explicit BusinessInterstitialAd(const ApplovinMediationServiceConfig& config)
      : BusinessFullscreenAd(UnitFullscreenAd::Kind::Interstitial, config) {}
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin::Interstitials
