// What the ad module's five facade units share: their own subscriber lists for the events of
// IAd, the connections to the service unit they listen to, and the load retry with back-off
// (2^min(n, 6) seconds of real time after the n-th failed load in a row, only while online).
// Main thread; units live as long as the module.
#pragma once

#include <cstdint>
#include <vector>

#include "ads/core/IAd.h"
#include "ads/core/IAdCapHandler.h"
#include "engine/routine/Routine.h"

namespace CorvellaGames::AdlumenModule {

template <class TInterface>
class FacadeAdBase : public TInterface, public IAdLoadRetryHandler {
 public:
  AdEvent& FailedToLoad() override { return failedToLoad_; }
  AdEvent& Loaded() override { return loaded_; }
  AdEvent& LoadedStatusChanged() override { return loadedStatusChanged_; }
  AdDataEvent& Shown() override { return shown_; }
  AdEvent& Clicked() override { return clicked_; }
  AdDataEvent& AdDataObtained() override { return adDataObtained_; }
  AdRevenueEvent& RevenueDataObtained() override { return revenueDataObtained_; }
  AdErrorEvent& ErrorDataObtained() override { return errorDataObtained_; }

  int32_t RetryAttempt() const override { return retryAttempt_; }
  void SetRetryAttempt(int32_t attempt) override { retryAttempt_ = attempt; }

  // The back-off of the n-th failed load in a row: 2, 4, 8, 16, 32, then 64 seconds.
  static float RetryDelaySeconds(int32_t attempt);

  // Drops the subscriptions to the service unit (a replayed launch in tests).
  void Disconnect();

 protected:
  // After FailedToLoad: schedules the next Load unless the device is offline. className names
  // the unit in the debug line.
  void ScheduleRetry(const char* className);
  template <class Event, class Handler>
  void Listen(Event& event, Handler handler) {
    connections_.push_back(event.Add(std::move(handler)));
  }
  // A record for Shown: the one given, else the service unit's, else a fresh one of the format.
  static AdDTOPtr FilledRecord(AdDTOPtr given, const IAd* serviceUnit, const char* format);

  AdEvent failedToLoad_, loaded_, loadedStatusChanged_, clicked_;
  AdDataEvent shown_, adDataObtained_;
  AdRevenueEvent revenueDataObtained_;
  AdErrorEvent errorDataObtained_;
  int32_t retryAttempt_ = 0;

 private:
  engine::Routine RetryRoutine(float delaySeconds);
  std::vector<Kitsmith::Utilities::Connection> connections_;
};

}  // namespace CorvellaGames::AdlumenModule
