/*
 * Chooses the sink for the ad module's analytics and adapts Tracely to the IAdAnalytics interface.
 * A caller asks Analytics() for the sink and gets the override if one is set, else a shared
 * adapter that forwards sends to the Firebase or Adjust service and takes event names from
 * TracelyUtility.
 */
#include "ads/core/AdlumenDependencies.h"

#include "services/analytics/tracely/Tracely.h"
#include "services/analytics/tracely/TracelyUtility.h"
#include "services/analytics/tracely/adjust/IAdjustAnalyticsService.h"
#include "services/analytics/tracely/firebase/IFirebaseAnalyticsService.h"

namespace CorvellaGames::AdlumenModule {
namespace {

using TracelyModule::IAdjustAnalyticsService;
using TracelyModule::IFirebaseAnalyticsService;
using TracelyModule::Tracely;
using TracelyModule::TracelyUtility;

// The Firebase and Adjust back ends registered with Tracely; a missing one drops its sends.
class TracelyAdAnalytics final : public IAdAnalytics {
 public:
  // The service is looked up on every send, so a back end registered after start-up is picked up
  // by the next event.
  void SendFirebaseCustom(const std::string& eventName,
                          const AdAnalyticsParameters& parameters) override {
    if (auto* firebase = Tracely::Service<IFirebaseAnalyticsService>())
      firebase->SendCustom(eventName, parameters);
  }
  void SendFirebaseAdImpression(double revenue, const std::string& networkName,
                                const std::string& adUnitId, const std::string& adFormat,
                                const std::string& sdkSource, const std::string& currency,
                                const AdAnalyticsParameters& extra) override {
    if (auto* firebase = Tracely::Service<IFirebaseAnalyticsService>())
      firebase->SendAdImpression(revenue, networkName, adUnitId, adFormat, sdkSource, currency,
                                 extra);
  }
  // The fourth argument is the placement, where the Firebase call takes the ad format. Both are
  // strings, so a mix-up would still compile.
  void SendAdjustAdRevenue(double revenue, const std::string& networkName,
                           const std::string& adUnitId, const std::string& placement,
                           const std::string& sdkSource, const std::string& currency) override {
    if (auto* adjust = Tracely::Service<IAdjustAnalyticsService>())
      adjust->SendAdRevenue(revenue, networkName, adUnitId, placement, sdkSource, currency);
  }
  void SendAdjustEcpmEvent(const std::string& eventName, double amount,
                           const std::string& currency) override {
    if (auto* adjust = Tracely::Service<IAdjustAnalyticsService>())
      adjust->SendECPMEvent(eventName, amount, currency);
  }
  void SendAdjustCustom(const std::string& eventName) override {
    if (auto* adjust = Tracely::Service<IAdjustAnalyticsService>()) adjust->SendCustom(eventName);
  }
  // The name builders look up no service, so they work the same with no back end registered.
  std::string EcpmEventName(int32_t threshold) override {
    return TracelyUtility::GetECPMEventName(threshold);
  }
  std::string CumulativeRevenueEventName(int32_t cents) override {
    return TracelyUtility::GetCumulativeRevenueEventName(cents);
  }
  std::string CumulativeRevenueCountEventName(int32_t cents) override {
    return TracelyUtility::GetCumulativeRevenueCountEventName(cents);
  }
  std::string AdImpressionCountEventName(int32_t count) override {
    return TracelyUtility::GetAdImpressionCountEventName(count);
  }
};

// Returns a reference to the stored pointer so that SetAnalytics can write through it. It starts
// null, meaning no override.
IAdAnalytics*& Override() {
  static IAdAnalytics* analytics = nullptr;
  return analytics;
}

}  // namespace

// Keeps the bare pointer and takes no ownership.
void AdlumenDependencies::SetAnalytics(IAdAnalytics* analytics) {
  Override() = analytics;
}

// The override is checked on each call, so a change applies from the next call on; a reference
// kept from an earlier call still leads to the old sink.
IAdAnalytics& AdlumenDependencies::Analytics() {
  static TracelyAdAnalytics tracely;
  return Override() ? *Override() : tracely;
}

}  // namespace CorvellaGames::AdlumenModule
