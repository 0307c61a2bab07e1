// The AppLovin service's MREC unit (Applovin.MrecAd): a medium-rectangle ad view in the middle
// of the screen for the settings' MREC ad unit id; creating the view loads it and the SDK
// reports every later load of the view the same way. Turns the SDK's MREC callbacks (all of
// them: the kind has one unit) into records and events on the main thread; has a load block.
// Main thread; made by the service and kept for the run.
#pragma once

#include <memory>

#include "ads/applovin/Abstraction/IApplovinAd.h"
#include "ads/applovin/AdRecords.h"
#include "ads/core/IAd.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class MrecAd : public IAdPartialScreen, public Abstraction::IApplovinAd {
 public:
  MrecAd();
  ~MrecAd() override;

  AdEvent& FailedToLoad() override { return failedToLoad_; }
  AdEvent& Loaded() override { return loaded_; }
  AdEvent& LoadedStatusChanged() override { return loadedStatusChanged_; }
  AdDataEvent& Shown() override { return shown_; }
  AdEvent& Clicked() override { return clicked_; }
  AdDataEvent& AdDataObtained() override { return adDataObtained_; }
  AdRevenueEvent& RevenueDataObtained() override { return revenueDataObtained_; }
  AdErrorEvent& ErrorDataObtained() override { return errorDataObtained_; }
  AdEvent& Hidden() override { return hidden_; }
  AdEvent& Destroyed() override { return destroyed_; }

  bool Enabled() const override { return !Id().empty(); }
  bool IsLoaded() const override { return isLoaded_; }
  bool IsLoading() const override { return isLoading_; }
  bool IsShowing() const override { return isShowing_; }
  bool IsDestroyed() const override { return isDestroyed_; }
  AdDTOPtr Data() const override { return records_.data; }
  AdRevenueDTOPtr RevenueData() const override { return records_.revenue; }
  AdErrorDTOPtr ErrorData() const override { return records_.error; }

  // Subscribes to the SDK's MREC callbacks (again on every call).
  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;
  void Hide() override;
  void Destroy() override;
  void BlockLoad() override { blockLoad_ = true; }
  void UnblockLoad() override;

 private:
  std::string Id() const;

  AdEvent failedToLoad_, loaded_, loadedStatusChanged_, clicked_, hidden_, destroyed_;
  AdDataEvent shown_, adDataObtained_;
  AdRevenueEvent revenueDataObtained_;
  AdErrorEvent errorDataObtained_;
  bool blockLoad_ = false;
  bool loadRequested_ = false;
  bool isLoaded_ = false;
  bool isLoading_ = false;
  bool isShowing_ = false;
  bool isDestroyed_ = true;
  AdRecordSet records_;
  ExtraParameterList extraParameters_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
