// The Adjust back end's own operations beside SendCustom: ad revenue, eCPM-style revenue
// events and the attribution. Every send is held until the back end has started and never
// throws. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/analytics/tracely/IAnalyticsService.h"
#include "services/analytics/tracely/adjust/IAttributionInfo.h"
#include "services/analytics/tracely/models/ConversionValue.h"

namespace CorvellaGames::TracelyModule {

// Called with the new attribution, on the thread the SDK answered on.
using AttributionChangedDelegate = std::function<void(std::shared_ptr<const IAttributionInfo>)>;

class IAdjustAnalyticsService : public IAnalyticsService {
 public:
  // revenue in dollars for one impression; sdkSource names the mediation SDK ("AppLovin").
  virtual void SendAdRevenue(double revenue, const std::string& networkName,
                             const std::string& adUnitId, const std::string& placement,
                             const std::string& sdkSource, const std::string& currency) = 0;
  // An event with a revenue (eCPM or cumulative revenue) under the catalogue's Adjust token.
  virtual void SendECPMEvent(const std::string& eventName, double ecpm,
                             const std::string& currency) = 0;
  virtual void UpdateConversion(const Models::ConversionValue& conversionValue) = 0;
  // Calls back on the main thread once an attribution is known (checked every 100 ms).
  virtual void GetAttribution(
      std::function<void(std::shared_ptr<const IAttributionInfo>)> done) = 0;
  virtual void SetAttributionChangeCallback(AttributionChangedDelegate callback) = 0;
};

}  // namespace CorvellaGames::TracelyModule
