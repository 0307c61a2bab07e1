// The event lists of a partial-screen ad (IAdPartialScreen), kept by the AppLovin banner
// classes. Raised on the main thread.
#pragma once

#include <vector>

#include "ads/core/IAd.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class PartialScreenAdEvents : public virtual IAdPartialScreen {
 public:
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

 protected:
  AdEvent failedToLoad_, loaded_, loadedStatusChanged_, clicked_, hidden_, destroyed_;
  AdDataEvent shown_, adDataObtained_;
  AdRevenueEvent revenueDataObtained_;
  AdErrorEvent errorDataObtained_;
};

// Forwards the source's events (all but Clicked) as the target's own; returns the connections.
std::vector<Kitsmith::Utilities::Connection> ForwardPartialScreenEvents(
    IAdPartialScreen& source, PartialScreenAdEvents& target);

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
