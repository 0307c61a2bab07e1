// The AppLovin unit of one interstitial ad unit id (see UnitFullscreenAd): its Closed always
// carries true. Main thread.
#pragma once

#include "ads/applovin/UnitFullscreenAd.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin::Interstitials {

class UnitInterstitialAd : public UnitFullscreenAd {
 public:
  explicit UnitInterstitialAd(const std::string& adUnitId)
      : UnitFullscreenAd(Kind::Interstitial, adUnitId) {}
  std::string ToString() const override { return "UnitInterstitialAd"; }
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin::Interstitials
