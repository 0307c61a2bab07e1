// The contract between the ad facade (Adlumen) and a mediation service (the AppLovin service or
// the dummy one): its start, readiness, settings and the units it hands out. The first service
// that registers with Adlumen is the one used. Main thread; services are never destroyed, so
// the module keeps a plain pointer.
//
// A service usually also derives from Kitsmith::Service; it then overrides WhenReady, Ready and
// Initialize here by forwarding to that base.
#pragma once

#include <string>

#include "ads/core/AdConfigs/IAdConfig.h"
#include "ads/core/IAdHandler.h"
#include "framework/core/IAsyncInitialize.h"

namespace CorvellaGames::AdlumenModule {

class IMediationServiceConfig : public virtual AdConfigs::IBannerAdConfig,
                                public virtual AdConfigs::IInterstitialAdConfig,
                                public virtual AdConfigs::IRewardedVideoAdConfig {
 public:
  virtual std::string ApplicationID() const = 0;
  std::string BannerID() const override = 0;
  std::string InterstitialID() const override = 0;
  std::string RewardedVideoID() const override = 0;
  virtual bool IsChildApp() const = 0;
};

class IMediationService : public Kitsmith::IAsyncInitialize,
                          public virtual IBannerAdHandler,
                          public virtual IInterstitialAdHandler,
                          public virtual IRewardedVideoAdHandler {
 public:
  virtual bool Ready() const = 0;
  virtual std::string SDKVersion() const = 0;
  // The service's settings asset; null when it is missing.
  virtual const IMediationServiceConfig* ServiceConfig() const = 0;
  // Starts the service and its SDK.
  virtual void Initialize() = 0;
  // Opens the mediation SDK's own debugging screen.
  virtual void OpenDebugMenu() = 0;
  // The service's type name ("ApplovinMediationService"), named by the module's debug page.
  virtual std::string TypeName() const = 0;
};

// The typed form a concrete service implements, giving its own settings type.
template <class TConfig>
class IMediationServiceOf : public IMediationService {
 public:
  virtual const TConfig* Config() const = 0;
  const IMediationServiceConfig* ServiceConfig() const override { return Config(); }
};

}  // namespace CorvellaGames::AdlumenModule
