/*
 * Answers the notification module's questions about the catalogue and forwards its events to
 * whichever of the two back ends is registered.
 */
#include "services/analytics/tracely/TracelyNotificationAnalytics.h"

#include "framework/analytics/NotificationAnalytics.h"
#include "services/analytics/tracely/Tracely.h"
#include "services/analytics/tracely/adjust/IAdjustAnalyticsService.h"
#include "services/analytics/tracely/firebase/IFirebaseAnalyticsService.h"

namespace CorvellaGames::TracelyModule {
namespace {

class Provider final : public Kitsmith::Analytics::INotificationAnalytics {
 public:
  bool IsCatalogued(const std::string& eventName) override {
    const TracelyConfig* config = Tracely::Config();
    // Without a loaded config no name counts as catalogued.
    return config && config->events.count(eventName) > 0;
  }
  void SendToFirebase(const std::string& eventName,
                      const AnalyticsParameters& parameters) override {
    // Looked up on each call, so a back end registered later is still found; with none, the event
    // is dropped.
    if (auto* firebase = Tracely::Service<IFirebaseAnalyticsService>())
      firebase->SendCustom(eventName, parameters);
  }
  void SendToAdjust(const std::string& eventName, const AnalyticsParameters& parameters) override {
    if (auto* adjust = Tracely::Service<IAdjustAnalyticsService>())
      adjust->SendCustom(eventName, parameters);
  }
};

}  // namespace

void ProvideNotificationAnalytics() {
  // Static, so the pointer handed over stays valid after this function returns.
  static Provider provider;
  Kitsmith::Analytics::NotificationAnalytics::Provide(&provider);
}

}  // namespace CorvellaGames::TracelyModule
