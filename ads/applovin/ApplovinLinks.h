// What the AppLovin service needs of the ad module (Adlumen) and of remote settings (Tunara),
// behind two narrow interfaces until those modules are here: the module's registration, its
// tester-device answer and the settings the service's units read; and the registration of the
// service's settings asset for remote values. The integrator installs the real ones; without
// them the defaults apply (the service keeps its own registration, settings as a new
// AdlumenConfig has them, no remote values). Main thread; installed objects must outlive use.
#pragma once

#include "ads/core/IMediationService.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class ApplovinMediationServiceConfig;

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

class IRemoteSettingsLink {
 public:
  virtual ~IRemoteSettingsLink() = default;
  // Tunara.RegisterConfig: the asset's remote keys (ApplovinMediationServiceConfig::RemoteKeys)
  // take their cached values now and the fetched ones later (ApplyRemoteValue).
  virtual void RegisterConfig(ApplovinMediationServiceConfig& config) = 0;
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
  static IRemoteSettingsLink* RemoteSettings();  // null: no remote settings
  // Null restores the default.
  static void SetAdlumen(IAdlumenLink* link);
  static void SetRemoteSettings(IRemoteSettingsLink* link);
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
