// One AppLovin MAX ad unit of one full-screen kind (rewarded video or interstitial): loads it,
// shows its ad with a placement tag, keeps only the SDK callbacks of its own ad unit id,
// posts them to the main thread, keeps the flags and the three records of the current ad and
// raises the IAdFullScreen events. UnitRewardedVideoAd and UnitInterstitialAd give the kind.
// Main thread, except the SDK's handlers, which only filter and post. Owned by a multi ad or a
// business front for the run; a unit destroyed earlier (tests) leaves its posted work undone.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/applovin/Abstraction/IApplovinAd.h"
#include "ads/applovin/AdRecords.h"
#include "ads/applovin/FullscreenAdEvents.h"
#include "platform/applovin/MaxSdkCallbacks.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class UnitFullscreenAd : public FullscreenAdEvents, public Abstraction::IApplovinAd {
 public:
  enum class Kind { Rewarded, Interstitial };
  ~UnitFullscreenAd() override;

  bool Enabled() const override { return !adUnitId_.empty(); }
  bool IsLoaded() const override;
  bool IsLoading() const override { return isLoading_; }
  bool IsShowing() const override { return isShowing_; }
  AdDTOPtr Data() const override { return records_.data; }
  AdRevenueDTOPtr RevenueData() const override { return records_.revenue; }
  AdErrorDTOPtr ErrorData() const override { return records_.error; }
  const std::string& AdUnitId() const { return adUnitId_; }
  bool Initialized() const { return initialized_; }
  // Revenue of the last ad that loaded (US dollars per impression); the selection's score.
  double Revenue() const { return revenue_; }

  void Initialize() override;
  void Load() override;
  // With no ad ready the unit reports a failed show (FailedToShow, ErrorDataObtained with
  // Display), so the caller's request is answered.
  void Show(const std::optional<std::string>& adTag) override;
  void BlockLoad() override;
  void UnblockLoad() override;

  virtual std::string ToString() const = 0;

 protected:
  UnitFullscreenAd(Kind kind, const std::string& adUnitId);

 private:
  platform::applovin::FullscreenCallbacks& Family() const;
  const char* Format() const;  // the kind text of a load start
  void Debug(const std::string& text) const;
  void OnLoaded(const std::string& id, const platform::applovin::AdInfo& info);
  void OnLoadFailed(const std::string& id, const platform::applovin::ErrorInfo& error);
  void OnDisplayed(const std::string& id);
  void OnDisplayFailed(const std::string& id, const platform::applovin::ErrorInfo& error);
  void OnClicked(const std::string& id);
  void OnHidden(const std::string& id);
  void OnReceivedReward(const std::string& id, const platform::applovin::Reward& reward);
  void OnRevenuePaid(const std::string& id, const platform::applovin::AdInfo& info);

  Kind kind_;
  bool watched_ = false;
  bool blockLoad_ = false;
  bool loadRequested_ = false;
  std::string adUnitId_;
  bool initialized_ = false;
  bool isLoading_ = false;
  bool isShowing_ = false;
  double revenue_ = 0;
  AdRecordSet records_;
  ExtraParameterList extraParameters_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::vector<std::pair<int, uint64_t>> subscriptions_;
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
