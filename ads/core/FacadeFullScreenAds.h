// The ad module's three full-screen facade units: RewardedVideoAd (Adlumen::RewardedVideo),
// InterstitialAd (Adlumen::Interstitial) and AppOpenAd (Adlumen::AppOpen). Each forwards loads
// and shows to the mediation service's unit of its kind, re-raises that unit's events and adds
// the module's policy: the Enabled gate, show caps (interstitial, app-open), hiding the banner
// while on screen, ad actions and revenue analytics, loading again after a close and the load
// retry. The rewarded unit answers every Show exactly once (success or failure), always in a
// later frame than the call. This game serves rewarded videos only: the interstitial and
// app-open kinds stay disabled (ServedInThisGame).
// Main thread. Created once by the module; inert until Initialize, never torn down.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/FacadeAdBase.h"
#include "ads/core/IAdCapHandler.h"

namespace CorvellaGames::AdlumenModule {

// The revenue settings a unit hands to the revenue pipeline.
struct AdRevenueSettings {
  const std::vector<int32_t>* ecpmThresholds = nullptr;
  const std::vector<int32_t>* cumulativeThresholds = nullptr;
  const std::vector<std::string>* customEvents = nullptr;
};

class FacadeFullScreenAd : public FacadeAdBase<IAdFullScreen> {
 public:
  AdEvent& FailedToShow() override { return failedToShow_; }
  AdClosedEvent& Closed() override { return closed_; }

  bool Enabled() const override;
  bool IsLoaded() const override;
  bool IsLoading() const override;
  bool IsShowing() const override;
  AdDTOPtr Data() const override;
  AdRevenueDTOPtr RevenueData() const override;
  AdErrorDTOPtr ErrorData() const override;

  // Once, from the module: the disabled line, or the subscriptions to the service unit.
  void Initialize() override;
  void Load() override;

  // The service's unit of this kind, or null.
  virtual IAdFullScreen* ServiceUnit() const = 0;

 protected:
  virtual const char* KindName() const = 0;   // "Rewarded Video", "Interstitial", "App open"
  virtual const char* ClassName() const = 0;  // the class name of the retry line
  virtual const char* Format() const = 0;
  virtual bool Served() const = 0;  // whether this game serves the kind
  virtual AdRevenueSettings RevenueSettings() const = 0;
  virtual void CountImpression() {}
  virtual void AfterInitialize() {}
  virtual bool RaisesAdData() const { return true; }

  void OnLoaded();
  void OnFailedToLoad();
  virtual void OnShown(AdDTOPtr record) = 0;
  virtual void OnFailedToShowFromService() = 0;
  virtual void OnClosedFromService(bool watched) = 0;
  void OnAdDataObtained(AdDTOPtr record);
  void OnErrorDataObtained(AdDTOPtr record, AdErrorDTOPtr error);
  void OnRevenueDataObtained(AdDTOPtr record, AdRevenueDTOPtr revenue);
  void Info(const char* what) const;  // "<KindName> <what>"

  AdEvent failedToShow_;
  AdClosedEvent closed_;
  bool initialized_ = false;
};

class RewardedVideoAd final : public FacadeFullScreenAd {
 public:
  using Action = std::function<void()>;

  // Shows a rewarded video. onSuccess runs when it closes with the reward earned, onFail when
  // it closes without it, cannot be shown, or the unit cannot serve (module not ready, no
  // service or no rewarded unit); a later Show before the answer replaces this request, which
  // then gets its failure. Exactly one of the two runs, once, in a later frame than the call.
  void Show(Action onSuccess, Action onFail, const std::optional<std::string>& adTag = {});
  // The same with no callbacks.
  void Show(const std::optional<std::string>& adTag) override { Show({}, {}, adTag); }

  bool WillHideBannerOnShown() const { return willHideBannerOnShown_; }
  // Whether a request waits for its answer.
  bool HasPendingRequest() const { return pending_; }

  IAdFullScreen* ServiceUnit() const override;

 protected:
  const char* KindName() const override { return "Rewarded Video"; }
  const char* ClassName() const override { return "RewardedVideoAd"; }
  const char* Format() const override;
  bool Served() const override { return true; }
  AdRevenueSettings RevenueSettings() const override;
  void CountImpression() override;
  void OnShown(AdDTOPtr record) override;
  void OnFailedToShowFromService() override;
  void OnClosedFromService(bool watched) override;

 private:
  // Takes the pending pair and answers it later with success or failure.
  void Answer(bool success);
  void AutoLoadAfterClose();

  Action onWatched_;
  Action onAborted_;
  bool pending_ = false;
  bool willHideBannerOnShown_ = false;
};

// What the interstitial and app-open units share: the cap kept in the module's store.
class CappedFullScreenAd : public FacadeFullScreenAd, public IAdCapHandler {
 public:
  Kitsmith::Utilities::CallbackList<>& Capped() override { return capped_; }
  bool IsCapped() const override { return Cooldown() > 0.0; }
  double Cooldown() const override;
  TimePoint NextShowTime() const override;
  void SetNextShowTime(TimePoint time) override;

  // This game serves rewarded videos only; the switch lets the machinery run elsewhere.
  static void SetServedInThisGame(bool served) { servedInThisGame_ = served; }

 protected:
  virtual const char* NextShowTimeKey() const = 0;
  virtual int32_t FirstShowCap() const = 0;
  virtual int32_t ShowCap() const = 0;
  virtual bool AutoLoadAfterClose() const = 0;
  bool Served() const override { return servedInThisGame_; }
  void AfterInitialize() override;
  void LogNextShowTime() const;
  void OnFailedToShowFromService() override;
  void OnClosedFromService(bool watched) override;
  virtual void WarnCapped() const = 0;
  virtual void LogAutoLoad() const = 0;
  virtual void ShowBannerAgain() {}

  Kitsmith::Utilities::CallbackList<> capped_;

 private:
  static inline bool servedInThisGame_ = false;
};

class InterstitialAd final : public CappedFullScreenAd {
 public:
  void Show(const std::optional<std::string>& adTag) override;
  bool WillHideBannerOnShown() const { return willHideBannerOnShown_; }
  IAdFullScreen* ServiceUnit() const override;

 protected:
  const char* KindName() const override { return "Interstitial"; }
  const char* ClassName() const override { return "InterstitialAd"; }
  const char* Format() const override;
  AdRevenueSettings RevenueSettings() const override;
  void CountImpression() override;
  const char* NextShowTimeKey() const override;
  int32_t FirstShowCap() const override;
  int32_t ShowCap() const override;
  bool AutoLoadAfterClose() const override;
  void OnShown(AdDTOPtr record) override;
  void WarnCapped() const override;
  void LogAutoLoad() const override;
  void ShowBannerAgain() override;

 private:
  bool willHideBannerOnShown_ = false;
};

class AppOpenAd final : public CappedFullScreenAd {
 public:
  void Show(const std::optional<std::string>& adTag) override;
  IAdFullScreen* ServiceUnit() const override;

 protected:
  const char* KindName() const override { return "App open"; }
  const char* ClassName() const override { return "AppOpenAd"; }
  const char* Format() const override;
  AdRevenueSettings RevenueSettings() const override;
  const char* NextShowTimeKey() const override;
  int32_t FirstShowCap() const override;
  int32_t ShowCap() const override;
  bool AutoLoadAfterClose() const override;
  bool RaisesAdData() const override { return false; }
  void OnShown(AdDTOPtr record) override;
  void WarnCapped() const override;
  void LogAutoLoad() const override;
};

}  // namespace CorvellaGames::AdlumenModule
