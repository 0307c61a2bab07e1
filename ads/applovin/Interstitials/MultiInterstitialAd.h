// The interstitials spread over several ad units, chosen by revenue (see MultiFullscreenAd).
#pragma once

#include "ads/applovin/MultiFullscreenAd.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin::Interstitials {

class MultiInterstitialAd : public MultiFullscreenAd {
 public:
  static constexpr const char* FirstInterstitialTimeoutContext = "FirstInterstitialTimeoutContext";
  explicit MultiInterstitialAd(const std::vector<std::string>& ids)
      : MultiFullscreenAd(UnitFullscreenAd::Kind::Interstitial, ids) {}
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin::Interstitials
