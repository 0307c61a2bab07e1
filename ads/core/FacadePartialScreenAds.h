// The ad module's two partial-screen facade units: BannerAd (Adlumen::Banner) and MrecAd
// (Adlumen::Mrec). Each forwards loads, shows, hides and destroys to the service's unit of its
// kind, re-raises its events, sends ad_shown on every display and hands paid impressions to
// the revenue pipeline; failed loads are retried like the full-screen units'. This game serves
// rewarded videos only: both kinds stay disabled (SetServedInThisGame), while IsShowing still
// reports what the service's unit says. Main thread; created once by the module.
#pragma once

#include <optional>
#include <string>

#include "ads/core/FacadeAdBase.h"
#include "ads/core/FacadeFullScreenAds.h"

namespace CorvellaGames::AdlumenModule {

class FacadePartialScreenAd : public FacadeAdBase<IAdPartialScreen> {
 public:
  AdEvent& Hidden() override { return hidden_; }
  AdEvent& Destroyed() override { return destroyed_; }

  bool Enabled() const override;
  bool IsLoaded() const override;
  bool IsLoading() const override;
  bool IsShowing() const override;
  bool IsDestroyed() const override;
  AdDTOPtr Data() const override;
  AdRevenueDTOPtr RevenueData() const override;
  AdErrorDTOPtr ErrorData() const override;

  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void Hide() override;
  void Destroy() override;

  virtual IAdPartialScreen* ServiceUnit() const = 0;

  // This game serves rewarded videos only; the switch lets the machinery run elsewhere.
  static void SetServedInThisGame(bool served) { servedInThisGame_ = served; }

 protected:
  virtual const char* KindName() const = 0;  // "Banner", "Mrec"
  virtual const char* ClassName() const = 0;
  virtual const char* Format() const = 0;
  virtual AdRevenueSettings RevenueSettings() const = 0;
  virtual void CountImpression() {}
  virtual void AfterLoaded() {}
  void Info(const char* what) const;

  AdEvent hidden_, destroyed_;

 private:
  static inline bool servedInThisGame_ = false;
  bool initialized_ = false;
};

class BannerAd final : public FacadePartialScreenAd {
 public:
  IAdPartialScreen* ServiceUnit() const override;

 protected:
  const char* KindName() const override { return "Banner"; }
  const char* ClassName() const override { return "BannerAd"; }
  const char* Format() const override;
  AdRevenueSettings RevenueSettings() const override;
  void CountImpression() override;
  void AfterLoaded() override;
};

class MrecAd final : public FacadePartialScreenAd {
 public:
  IAdPartialScreen* ServiceUnit() const override;

 protected:
  const char* KindName() const override { return "Mrec"; }
  const char* ClassName() const override { return "MrecAd"; }
  const char* Format() const override;
  AdRevenueSettings RevenueSettings() const override;
};

}  // namespace CorvellaGames::AdlumenModule
