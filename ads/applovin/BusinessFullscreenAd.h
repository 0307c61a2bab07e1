// The object the ad facade sees as the AppLovin service's rewarded video or interstitial
// (BusinessRewardedVideoAd, BusinessInterstitialAd): at construction it chooses, by the
// service's settings, between the revenue-based multi ad and one unit, then passes every call
// to the chosen ad and every event back (Shown with its own current record), adding a load
// block. Main thread; built once after the SDK started and kept for the run.
#pragma once

#include <memory>

#include "ads/applovin/Abstraction/IApplovinAd.h"
#include "ads/applovin/FullscreenAdEvents.h"
#include "ads/applovin/MultiFullscreenAd.h"
#include "ads/applovin/UnitFullscreenAd.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class ApplovinMediationServiceConfig;

class BusinessFullscreenAd : public FullscreenAdEvents, public Abstraction::IApplovinAd {
 public:
  bool Enabled() const override { return current_ && current_->Enabled(); }
  bool IsLoaded() const override { return current_ && current_->IsLoaded(); }
  bool IsLoading() const override { return current_ && current_->IsLoading(); }
  bool IsShowing() const override { return current_ && current_->IsShowing(); }
  AdDTOPtr Data() const override { return current_ ? current_->Data() : nullptr; }
  AdRevenueDTOPtr RevenueData() const override {
    return current_ ? current_->RevenueData() : nullptr;
  }
  AdErrorDTOPtr ErrorData() const override { return current_ ? current_->ErrorData() : nullptr; }

  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void BlockLoad() override;
  void UnblockLoad() override;

  // The chosen ad, and whether it is the multi ad.
  IAdFullScreen* Current() const { return current_; }
  bool UsesMultiAd() const { return current_ && current_ == multiAd_.get(); }
  // The class name of the unit the chosen ad shows ("UnitRewardedVideoAd").
  std::string CurrentText() const;

 protected:
  BusinessFullscreenAd(UnitFullscreenAd::Kind kind, const ApplovinMediationServiceConfig& config);

 private:
  bool Rewarded() const { return kind_ == UnitFullscreenAd::Kind::Rewarded; }

  UnitFullscreenAd::Kind kind_;
  bool blockLoad_ = false;
  bool loadRequested_ = false;
  IAdFullScreen* current_ = nullptr;
  std::unique_ptr<MultiFullscreenAd> multiAd_;
  std::unique_ptr<UnitFullscreenAd> defaultAd_;
  std::vector<Kitsmith::Utilities::Connection> forwarders_;
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
