// What the ad module sends through the analytics module: the Firebase back end's custom events
// and ad impressions, the Adjust back end's ad revenue, eCPM and custom events, and the event
// names built from the analytics settings. The module sends through Tracely's Firebase and
// Adjust back ends (a missing back end drops its sends); tests may put a recorder in front
// with AdlumenDependencies::SetAnalytics. Main thread; sends never throw.
#pragma once

#include <cstdint>
#include <string>

#include "framework/analytics/AnalyticsParameters.h"

namespace CorvellaGames::AdlumenModule {

using AdAnalyticsParameters = Kitsmith::Analytics::AnalyticsParameters;

class IAdAnalytics {
 public:
  virtual ~IAdAnalytics() = default;

  virtual void SendFirebaseCustom(const std::string& eventName,
                                  const AdAnalyticsParameters& parameters) = 0;
  virtual void SendFirebaseAdImpression(double revenue, const std::string& networkName,
                                        const std::string& adUnitId, const std::string& adFormat,
                                        const std::string& sdkSource, const std::string& currency,
                                        const AdAnalyticsParameters& extraParameters) = 0;
  virtual void SendAdjustAdRevenue(double revenue, const std::string& networkName,
                                   const std::string& adUnitId, const std::string& placement,
                                   const std::string& sdkSource, const std::string& currency) = 0;
  virtual void SendAdjustEcpmEvent(const std::string& eventName, double amount,
                                   const std::string& currency) = 0;
  virtual void SendAdjustCustom(const std::string& eventName) = 0;

  // Event names from the analytics settings' tags.
  virtual std::string EcpmEventName(int32_t thresholdDollars) = 0;
  virtual std::string CumulativeRevenueEventName(int32_t thresholdCents) = 0;
  virtual std::string CumulativeRevenueCountEventName(int32_t thresholdCents) = 0;
  virtual std::string AdImpressionCountEventName(int32_t count) = 0;
};

}  // namespace CorvellaGames::AdlumenModule
