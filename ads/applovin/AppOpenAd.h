// The AppLovin service's app-open unit (Applovin.AppOpenAd): one ad unit id read from the
// settings at each use; loads, shows and turns the SDK's app-open callbacks (all of them: the
// kind has one unit) into records and events on the main thread. It has no load block.
// Main thread; made by the service and kept for the run.
#pragma once

#include <memory>

#include "ads/applovin/AdRecords.h"
#include "ads/applovin/FullscreenAdEvents.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class AppOpenAd : public FullscreenAdEvents {
 public:
  AppOpenAd();
  ~AppOpenAd() override;

  bool Enabled() const override { return !Id().empty(); }
  bool IsLoaded() const override;
  bool IsLoading() const override { return isLoading_; }
  bool IsShowing() const override { return isShowing_; }
  AdDTOPtr Data() const override { return records_.data; }
  AdRevenueDTOPtr RevenueData() const override { return records_.revenue; }
  AdErrorDTOPtr ErrorData() const override { return records_.error; }

  // Subscribes to the SDK's app-open callbacks (again on every call).
  void Initialize() override;
  void Load() override;
  void Show(const std::optional<std::string>& adTag) override;

 private:
  std::string Id() const;

  bool isLoading_ = false;
  bool isShowing_ = false;
  AdRecordSet records_;
  ExtraParameterList extraParameters_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
