// The AppLovin service's banner as the facade sees it: a fast banner (a unit meant to fill
// quickly) first, while the loads of the other ad kinds wait; once it is shown, or the
// "FastBannerTimeout" time-out passes, the other kinds load again and the banner moves on to
// the revenue selection (MultipleBannerAd) or the default banner. Without a fast banner the
// default banner serves for good. Clicked is not forwarded. Main thread; owns the selection,
// the units belong to UnitBannerAd's cache.
#pragma once

#include <memory>

#include "ads/applovin/Abstraction/IApplovinAd.h"
#include "ads/applovin/Banners/MultipleBannerAd.h"
#include "ads/applovin/Banners/PartialScreenAdEvents.h"
#include "ads/applovin/Banners/UnitBannerAd.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class ApplovinMediationServiceConfig;

class BusinessBannerAd : public PartialScreenAdEvents, public Abstraction::IApplovinAd {
 public:
  static constexpr const char* FastBannerTimeoutContext = "FastBannerTimeout";

  explicit BusinessBannerAd(const ApplovinMediationServiceConfig& config);
  ~BusinessBannerAd() override;

  bool Enabled() const override { return current_ && current_->Enabled(); }
  bool IsLoaded() const override { return current_ && current_->IsLoaded(); }
  bool IsLoading() const override { return current_ && current_->IsLoading(); }
  bool IsShowing() const override { return current_ && current_->IsShowing(); }
  bool IsDestroyed() const override { return current_ && current_->IsDestroyed(); }
  AdDTOPtr Data() const override { return current_ ? current_->Data() : nullptr; }
  AdRevenueDTOPtr RevenueData() const override {
    return current_ ? current_->RevenueData() : nullptr;
  }
  AdErrorDTOPtr ErrorData() const override { return current_ ? current_->ErrorData() : nullptr; }

  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void Hide() override;
  void Destroy() override;
  void Dispose();
  void BlockLoad() override;
  void UnblockLoad() override;

  IAdPartialScreen* Current() const { return current_; }
  UnitBannerAd* FastBanner() const { return fastBanner_; }
  UnitBannerAd* DefaultBanner() const { return defaultBanner_; }
  MultipleBannerAd* MultiBanner() const { return multiBanner_.get(); }

 private:
  void RegisterEvents(IAdPartialScreen* source);
  void UnregisterEvents();
  void OnFastBannerTimeout();
  void OnContinueAfterFastBanner();
  void MultiBannerOnLoadedAfterFastBanner();
  void DefaultBannerOnLoadedAfterFastBanner();
  void BlockOthers(bool block);
  std::string SourceFlags() const;

  std::optional<std::string> adTag_;
  bool blockLoad_ = false;
  bool loadRequested_ = false;
  IAdPartialScreen* current_ = nullptr;
  IAdPartialScreen* adObjectBeforeMultiBannerIsSetAsCurrent_ = nullptr;
  UnitBannerAd* fastBanner_ = nullptr;
  UnitBannerAd* defaultBanner_ = nullptr;
  std::unique_ptr<MultipleBannerAd> multiBanner_;
  std::vector<Kitsmith::Utilities::Connection> forwarders_;
  Kitsmith::Utilities::Connection fastShown_, multiLoaded_, defaultLoaded_;
  bool continued_ = false;
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
