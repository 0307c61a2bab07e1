// What the ad module sends through the analytics module: the Firebase back end's custom events
// and ad impressions, the Adjust back end's ad revenue, eCPM and custom events, and the event
// names built from the analytics settings. The integration wires the analytics facade's back
// ends behind it (AdlumenDependencies::SetAnalytics); with none wired, sends are dropped.
// Main thread; sends never throw.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace CorvellaGames::AdlumenModule {

// A parameter value as the back ends take it: a number, a whole number or a text.
using AdAnalyticsValue = std::variant<double, int64_t, std::string>;
using AdAnalyticsParameters = std::map<std::string, AdAnalyticsValue>;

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

  // Event names; the defaults use the analytics module's default tags.
  virtual std::string EcpmEventName(int32_t thresholdDollars) {
    return "ecpmGreaterThan" + std::to_string(thresholdDollars);
  }
  virtual std::string CumulativeRevenueEventName(int32_t thresholdCents) {
    return "cumulativeRevenueGreaterThan" + std::to_string(thresholdCents);
  }
  virtual std::string CumulativeRevenueCountEventName(int32_t thresholdCents) {
    return "cumulativeRevenueCountGreaterThan" + std::to_string(thresholdCents);
  }
  virtual std::string AdImpressionCountEventName(int32_t count) {
    return "adimpsx" + std::to_string(count);
  }
};

}  // namespace CorvellaGames::AdlumenModule
