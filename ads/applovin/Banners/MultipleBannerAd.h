// Several banner units kept loaded, showing whichever paid most: a routine polls in real time
// (after BannerInitialPollDelay, then every BannerRevenuePollInterval) and switches the
// selected unit to the loaded one with the best last revenue, swapping it on screen when the
// selected one is showing; a unit on screen longer than BannerForceSwitchInterval gives way to
// the loaded unit shown longest ago. Clicked is not forwarded. Main thread; the units belong
// to UnitBannerAd's cache, the routine runs on the engine's persistent host.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ads/applovin/Abstraction/IApplovinAd.h"
#include "ads/applovin/Banners/PartialScreenAdEvents.h"
#include "ads/applovin/Banners/UnitBannerAd.h"
#include "engine/routine/Routine.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class MultipleBannerAd : public PartialScreenAdEvents, public Abstraction::IApplovinAd {
 public:
  MultipleBannerAd(const std::vector<std::string>& ids,
                   const std::vector<UnitBannerAd*>& existingUnits);
  ~MultipleBannerAd() override;

  bool Enabled() const override { return selected_ && !selected_->BannerUnitId().empty(); }
  bool IsLoaded() const override { return selected_ && selected_->IsLoaded(); }
  bool IsLoading() const override { return selected_ && selected_->IsLoading(); }
  bool IsShowing() const override { return selected_ && selected_->IsShowing(); }
  bool IsDestroyed() const override { return selected_ && selected_->IsDestroyed(); }
  AdDTOPtr Data() const override { return selected_ ? selected_->Data() : nullptr; }
  AdRevenueDTOPtr RevenueData() const override {
    return selected_ ? selected_->RevenueData() : nullptr;
  }
  AdErrorDTOPtr ErrorData() const override { return selected_ ? selected_->ErrorData() : nullptr; }

  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void Hide() override;
  void Destroy() override;
  void Dispose();
  void BlockLoad() override { blockLoad_ = true; }
  void UnblockLoad() override;

  UnitBannerAd* Selected() const { return selected_; }
  const std::vector<UnitBannerAd*>& Units() const { return bannerList_; }
  // One selection pass (the routine's step).
  void SelectAdByRevenue();

 private:
  engine::Routine SelectBannerRoutine();

  UnitBannerAd* selected_ = nullptr;
  std::vector<UnitBannerAd*> bannerList_;
  bool blockLoad_ = false;
  bool loadRequested_ = false;
  std::optional<std::string> currentAdTag_;
  std::map<std::string, double> lastShownDate_;  // local seconds
  std::vector<Kitsmith::Utilities::Connection> forwarders_;
  std::vector<engine::RoutineHandle> routines_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
