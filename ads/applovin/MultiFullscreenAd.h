// A full-screen kind spread over several AppLovin ad units (MultiRewardedVideoAd,
// MultiInterstitialAd): one unit per id; at Initialize the first unit loads alone (bounded by
// the kind's first-ad time-out), then all units load; each Show picks the loaded unit whose
// last ad paid most, with a penalty on the current pick once it has been current for the
// force-switch interval; every unit's events pass on as the multi ad's own, and a close
// reloads the idle units when the ad module's setting says so. Main thread; owns its units.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/applovin/Abstraction/IApplovinAd.h"
#include "ads/applovin/FullscreenAdEvents.h"
#include "ads/applovin/UnitFullscreenAd.h"
#include "framework/utilities/Callback.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class MultiFullscreenAd : public FullscreenAdEvents, public Abstraction::IApplovinAd {
 public:
  ~MultiFullscreenAd() override;

  bool Enabled() const override;
  bool IsLoaded() const override;
  bool IsLoading() const override;
  bool IsShowing() const override;
  AdDTOPtr Data() const override { return selectedAd_ ? selectedAd_->Data() : nullptr; }
  AdRevenueDTOPtr RevenueData() const override {
    return selectedAd_ ? selectedAd_->RevenueData() : nullptr;
  }
  AdErrorDTOPtr ErrorData() const override {
    return selectedAd_ ? selectedAd_->ErrorData() : nullptr;
  }

  void Initialize() override;
  void Load() override;
  // With no unit at all the multi ad reports a failed show, so the caller is answered.
  void Show(const std::optional<std::string>& adTag) override;
  void BlockLoad() override;
  void UnblockLoad() override;

  std::string ToString() const { return selectedAd_ ? selectedAd_->ToString() : ""; }
  const std::vector<std::unique_ptr<UnitFullscreenAd>>& Units() const { return adList_; }
  UnitFullscreenAd* SelectedAd() const { return selectedAd_; }

 protected:
  MultiFullscreenAd(UnitFullscreenAd::Kind kind, const std::vector<std::string>& ids);

 private:
  bool Rewarded() const { return kind_ == UnitFullscreenAd::Kind::Rewarded; }
  const char* Tag() const { return Rewarded() ? "[MULTIREWARDEDAD]" : "[MULTIINTERAD]"; }
  void Debug(const std::string& text) const;
  void RegisterEvents(UnitFullscreenAd& unit);
  void FirstAdTimeout();
  void ContinueAfterFirstAd();
  void SelectAdByRevenue();
  void LogAds();
  std::string TimeoutContext() const;

  UnitFullscreenAd::Kind kind_;
  bool init_ = false;
  bool blockLoad_ = false;
  bool loadRequested_ = false;
  std::optional<std::string> lastSwitchedAd_;
  UnitFullscreenAd* firstAd_ = nullptr;
  UnitFullscreenAd* selectedAd_ = nullptr;
  std::vector<std::unique_ptr<UnitFullscreenAd>> adList_;
  std::map<std::string, double> adSwitchDates_;  // local seconds
  std::vector<Kitsmith::Utilities::Connection> forwarders_;
  Kitsmith::Utilities::Connection firstLoaded_, firstFailed_;
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
