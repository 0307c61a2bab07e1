// What the notification module (services/presentation, below analytics) asks of the analytics
// module: whether the event catalogue lists a name, and sends to the Firebase and the Adjust
// back ends. The analytics module provides itself here at start-up; Get() is null before (or
// in a build without it), and callers then send nothing. Main thread.
#pragma once

#include <string>

#include "framework/analytics/AnalyticsParameters.h"

namespace CorvellaGames::Kitsmith::Analytics {

class INotificationAnalytics {
 public:
  virtual ~INotificationAnalytics() = default;
  // The name is a key of the analytics event catalogue.
  virtual bool IsCatalogued(const std::string& eventName) = 0;
  // Sends through the Firebase back end under its catalogue token (the name when uncatalogued).
  virtual void SendToFirebase(const std::string& eventName,
                              const AnalyticsParameters& parameters) = 0;
  // Sends through the Adjust back end (held there until it has started).
  virtual void SendToAdjust(const std::string& eventName,
                            const AnalyticsParameters& parameters) = 0;
};

class NotificationAnalytics {
 public:
  static INotificationAnalytics* Get();
  static void Provide(INotificationAnalytics* analytics);
};

}  // namespace CorvellaGames::Kitsmith::Analytics
