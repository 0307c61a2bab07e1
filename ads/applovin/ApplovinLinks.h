// What the AppLovin service needs of the ad module (Adlumen), behind a narrow interface until
// that module is here: the service's registration, the tester-device answer and the settings
// of AdlumenConfig that the service's units read. The integrator installs the real one;
// without it the default applies (it keeps the registered service and answers with a new
// AdlumenConfig's values). Main thread; an installed link must outlive its use.
#pragma once

#include "ads/core/IMediationService.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class IAdlumenLink {
 public:
  virtual ~IAdlumenLink() = default;
  // Adlumen.RegisterService: the first service registered stays.
  virtual void RegisterService(IMediationService* service) = 0;
  virtual bool IsTesterDevice() const = 0;
  // AdlumenConfig fields (defaults false, true, true, true).
  virtual bool OpenMediationDebuggerOnTestDevices() const = 0;
  virtual bool AutoLoadRewardedVideoAfterClose() const = 0;
  virtual bool AutoLoadInterstitialAfterClose() const = 0;
  virtual bool AutoShowBannerAfterLoad() const = 0;
};

// The default link: keeps the first registered service and answers with a new asset's values.
class StandaloneAdlumenLink : public IAdlumenLink {
 public:
  void RegisterService(IMediationService* service) override {
    if (!service_) service_ = service;
  }
  IMediationService* Service() const { return service_; }
  bool IsTesterDevice() const override { return isTesterDevice; }
  bool OpenMediationDebuggerOnTestDevices() const override {
    return openMediationDebuggerOnTestDevices;
  }
  bool AutoLoadRewardedVideoAfterClose() const override { return autoLoadRewardedVideoAfterClose; }
  bool AutoLoadInterstitialAfterClose() const override { return autoLoadInterstitialAfterClose; }
  bool AutoShowBannerAfterLoad() const override { return autoShowBannerAfterLoad; }

  bool isTesterDevice = false;
  bool openMediationDebuggerOnTestDevices = false;
  bool autoLoadRewardedVideoAfterClose = true;
  bool autoLoadInterstitialAfterClose = true;
  bool autoShowBannerAfterLoad = true;

 private:
  IMediationService* service_ = nullptr;
};

class ApplovinLinks {
 public:
  static IAdlumenLink& Adlumen();
  // Null restores the default.
  static void SetAdlumen(IAdlumenLink* link);
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
