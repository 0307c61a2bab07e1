// The per-kind settings of a mediation service: one ad unit id per kind. Both service settings
// assets implement all five; the service units read their own settings types instead.
#pragma once

#include <string>

namespace CorvellaGames::AdlumenModule::AdConfigs {

class IAdConfig {
 public:
  virtual ~IAdConfig() = default;
};

class IBannerAdConfig : public virtual IAdConfig {
 public:
  virtual std::string BannerID() const = 0;
};

class IInterstitialAdConfig : public virtual IAdConfig {
 public:
  virtual std::string InterstitialID() const = 0;
};

class IRewardedVideoAdConfig : public virtual IAdConfig {
 public:
  virtual std::string RewardedVideoID() const = 0;
};

class IAppOpenAdConfig : public virtual IAdConfig {
 public:
  virtual std::string AppOpenID() const = 0;
};

class IMrecAdConfig : public virtual IAdConfig {
 public:
  virtual std::string MrecID() const = 0;
};

}  // namespace CorvellaGames::AdlumenModule::AdConfigs
