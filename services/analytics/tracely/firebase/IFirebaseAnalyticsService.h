// The Firebase back end's own operations beside SendCustom: the user id and properties and the
// standard Firebase events. Names and values are checked against Firebase's limits; a
// violation is logged, reported as a non-fatal crash report and dropped, never thrown.
// Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/analytics/tracely/IAnalyticsService.h"

namespace CorvellaGames::TracelyModule {

// Contract for callers that need more than SendCustom; the FirebaseAnalyticsService class
// implements it and may hold a call back until consent has set collection, so a return from a
// method does not mean the event has gone out. Extra is optional: nullopt means no additional
// parameters. Where Extra carries a name the standard event writes itself, the event's own value
// replaces it. Default arguments follow the static type of the call, so an implementer has to
// repeat the same nullopt defaults.
class IFirebaseAnalyticsService : public IAnalyticsService {
 public:
  using Extra = std::optional<AnalyticsParameters>;

  // The implementation's limit for the id is kUserIdLimit, 256.
  virtual void SetUserId(const std::string& userId) = 0;
  // Limits here are tighter than for event parameters: 24 for the property name and 36 for its
  // value.
  virtual void SetUserProperty(const std::string& property, const std::string& value) = 0;
  virtual void SendAppOpen(const Extra& extraParameters = std::nullopt) = 0;
  // The paid-impression event "ad_impression" (revenue in dollars).
  virtual void SendAdImpression(double revenue, const std::string& networkName,
                                const std::string& adUnitId, const std::string& adFormat,
                                const std::string& sdkSource, const std::string& currency,
                                const Extra& extraParameters = std::nullopt) = 0;
  // The int64_t and double overloads need an exact argument type: a plain int converts equally
  // well to both, so the call is ambiguous and does not compile without a cast.
  virtual void SendEarnVirtualCurrency(const std::string& currency, int64_t amount,
                                       const Extra& extraParameters = std::nullopt) = 0;
  virtual void SendEarnVirtualCurrency(const std::string& currency, double amount,
                                       const Extra& extraParameters = std::nullopt) = 0;
  virtual void SendLevelStart(const std::string& levelName,
                              const Extra& extraParameters = std::nullopt) = 0;
  virtual void SendLevelEnd(const std::string& levelName, bool success,
                            const Extra& extraParameters = std::nullopt) = 0;
  virtual void SendLevelUp(int64_t level, const Extra& extraParameters = std::nullopt) = 0;
  virtual void SendLevelUp(int64_t level, const std::string& character,
                           const Extra& extraParameters = std::nullopt) = 0;
  // The class comes before the name; both are strings, so swapped arguments compile unnoticed.
  virtual void SendScreenView(const std::string& screenClass, const std::string& screenName,
                              const Extra& extraParameters = std::nullopt) = 0;
  virtual void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName,
                                        int64_t amount,
                                        const Extra& extraParameters = std::nullopt) = 0;
  virtual void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName,
                                        double amount,
                                        const Extra& extraParameters = std::nullopt) = 0;
  virtual void SendTutorialBegin(const Extra& extraParameters = std::nullopt) = 0;
  virtual void SendTutorialEnd(const Extra& extraParameters = std::nullopt) = 0;
};

}  // namespace CorvellaGames::TracelyModule
