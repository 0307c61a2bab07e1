// The ten event lists of a full-screen ad (IAdFullScreen), kept by every AppLovin full-screen
// class (units, multi ads, business fronts, the app-open unit). Raised on the main thread.
#pragma once

#include <functional>
#include <vector>

#include "ads/core/IAd.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

class FullscreenAdEvents : public virtual IAdFullScreen {
 public:
  AdEvent& FailedToLoad() override { return failedToLoad_; }
  AdEvent& Loaded() override { return loaded_; }
  AdEvent& LoadedStatusChanged() override { return loadedStatusChanged_; }
  AdDataEvent& Shown() override { return shown_; }
  AdEvent& Clicked() override { return clicked_; }
  AdDataEvent& AdDataObtained() override { return adDataObtained_; }
  AdRevenueEvent& RevenueDataObtained() override { return revenueDataObtained_; }
  AdErrorEvent& ErrorDataObtained() override { return errorDataObtained_; }
  AdEvent& FailedToShow() override { return failedToShow_; }
  AdClosedEvent& Closed() override { return closed_; }

 protected:
  AdEvent failedToLoad_, loaded_, loadedStatusChanged_, clicked_, failedToShow_;
  AdDataEvent shown_, adDataObtained_;
  AdRevenueEvent revenueDataObtained_;
  AdErrorEvent errorDataObtained_;
  AdClosedEvent closed_;
};

// Subscribes a forwarder for each of the source's ten events that raises the same event on
// the target; `shownData` gives the record that the target's Shown carries and `onClosed` runs
// before the target's Closed. Returns the connections (the fronts never drop them).
std::vector<Kitsmith::Utilities::Connection> ForwardFullscreenEvents(
    IAdFullScreen& source, FullscreenAdEvents& target, std::function<AdDTOPtr()> shownData,
    std::function<void(const char* event)> log, std::function<void()> onClosed = {});

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
