// One AppLovin MAX banner ad unit: creates the SDK's banner view for its id, places and sizes
// it from the service's settings, shows and hides it (wider for one network), keeps only the
// SDK's banner callbacks of its own id, posts them to the main thread and turns them into
// records and events. Units come from a cache keyed by the trimmed id (New), which owns them
// for the whole run, so the fast, default and selection banners that share an id are one
// object. Main thread, except the SDK handlers, which only filter and post.
#pragma once

#include <memory>
#include <string>

#include "ads/applovin/Abstraction/IApplovinAd.h"
#include "ads/applovin/AdRecords.h"
#include "ads/applovin/Banners/PartialScreenAdEvents.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class UnitBannerAd : public PartialScreenAdEvents, public Abstraction::IApplovinAd {
 public:
  // The cached unit of the trimmed id, made on first use.
  static UnitBannerAd* New(const std::string& adUnitId);
  // Tests: forgets the cache (the units stay alive, unsubscribed).
  static void ResetCacheForTests();
  ~UnitBannerAd() override;

  bool Enabled() const override { return !bannerUnitId_.empty(); }
  bool IsLoaded() const override { return isLoaded_; }
  bool IsLoading() const override { return isLoading_; }
  bool IsShowing() const override { return isShowing_; }
  bool IsDestroyed() const override { return isDestroyed_; }
  AdDTOPtr Data() const override { return records_.data; }
  AdRevenueDTOPtr RevenueData() const override { return records_.revenue; }
  AdErrorDTOPtr ErrorData() const override { return records_.error; }
  const std::string& BannerUnitId() const { return bannerUnitId_; }
  bool Initialized() const { return initialized_; }
  double Revenue() const { return revenue_; }
  float DpScreenWidth() const { return dpScreenWidth_; }

  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void Hide() override;
  void Destroy() override;
  // Hide, Destroy, and no more SDK callbacks (Initialize does not subscribe again).
  void Dispose();
  void BlockLoad() override { blockLoad_ = true; }
  void UnblockLoad() override;

  // The width the banner is shown with for the network that served it.
  static float WidthForNetwork(const std::string& networkName, float dpScreenWidth);

 private:
  explicit UnitBannerAd(std::string trimmedId);
  void Unsubscribe();
  void AdjustBannerSizeForNetwork();

  ExtraParameterList extraParameters_;
  bool blockLoad_ = false;
  bool loadRequested_ = false;
  std::string networkName_;
  float dpScreenWidth_ = 0;
  std::string bannerUnitId_;
  bool initialized_ = false;
  bool isLoaded_ = false;
  bool isLoading_ = false;
  bool isShowing_ = false;
  double revenue_ = 0;
  AdRecordSet records_;
  bool isDestroyed_ = true;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
