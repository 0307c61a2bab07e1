// How a mediation service hands out its units: one read-only property per kind. A service
// always has banner, interstitial and rewarded handlers; app-open and MREC are found by testing
// the service for IAppOpenAdHandler and IMrecAdHandler. A null unit means none of that kind.
#pragma once

#include "ads/core/IAd.h"

namespace CorvellaGames::AdlumenModule {

class IAdHandler {
 public:
  virtual ~IAdHandler() = default;
};

class IBannerAdHandler : public virtual IAdHandler {
 public:
  virtual IAdPartialScreen* Banner() = 0;
};

class IInterstitialAdHandler : public virtual IAdHandler {
 public:
  virtual IAdFullScreen* Interstitial() = 0;
};

class IRewardedVideoAdHandler : public virtual IAdHandler {
 public:
  virtual IAdFullScreen* RewardedVideo() = 0;
};

class IAppOpenAdHandler : public virtual IAdHandler {
 public:
  virtual IAdFullScreen* AppOpen() = 0;
};

class IMrecAdHandler : public virtual IAdHandler {
 public:
  virtual IAdPartialScreen* Mrec() = 0;
};

}  // namespace CorvellaGames::AdlumenModule
