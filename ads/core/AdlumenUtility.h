// The ad module's revenue analytics: turns what the facade units report into analytics events.
// ProcessAndSendRevenueData runs on every paid impression: a duplicate check against the ad
// unit's previous report (a duplicate is reported as "ad_revenue_duplicate" and not processed
// again), eCPM threshold events, the ad revenue to Adjust, the ad impression to Firebase,
// cumulative revenue events (each threshold once per installation, the total kept in the
// module's store), custom revenue events and impression count events. SendAdData,
// SendAdErrorData and SendAdAction send one Firebase event each. Everything leaves through
// AdlumenDependencies::Analytics(). Main thread; the duplicate check lives for the run.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/AdAction.h"
#include "ads/core/AdDTO.h"
#include "ads/core/AdErrorDTO.h"
#include "ads/core/AdRevenueDTO.h"

namespace CorvellaGames::AdlumenModule {

class AdlumenUtility {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static constexpr const char* kCurrency = "USD";

  // One revenue report as the duplicate check keeps it: copies of both records (a unit that
  // fills the same record objects again for its next report must not change what was kept).
  struct RevenueDataContainer {
    std::optional<AdDTO> adDTO;
    std::optional<AdRevenueDTO> adRevenueDTO;
    TimePoint TimeStamp;

    // Same ad unit id, format and network and the same revenue; false when other lacks a record.
    bool Equals(const RevenueDataContainer& other) const;
  };

  // The revenue pipeline. A missing list counts as empty.
  static void ProcessAndSendRevenueData(const AdDTOPtr& ad, const AdRevenueDTOPtr& revenue,
                                        const std::vector<int32_t>* ecpmThresholds,
                                        const std::vector<int32_t>* cumulativeThresholds,
                                        const std::vector<std::string>* customEvents);
  static void SendAdData(const AdDTOPtr& ad);
  static void SendAdErrorData(const AdDTOPtr& ad, const AdErrorDTOPtr& error);
  static void SendAdAction(AdAction action, const AdDTOPtr& ad);
  static void CheckAndSendEcpmAdjustEvent(const AdRevenueDTO& revenue, int32_t threshold,
                                          const std::string& eventName);
  static void CheckAndSendEcpmFirebaseEvent(const AdRevenueDTO& revenue, int32_t threshold,
                                            const std::string& eventName);

  // Numbers and times as the log lines and parameters write them (invariant culture).
  static std::string Invariant(double value);
  static std::string InvariantDateTime(TimePoint time);  // "06/15/2024 14:03:27"

  // Tests: forget the kept reports (as at a new launch).
  static void ResetForTests();

 private:
  // True when the report repeats the ad unit's previous one.
  static bool ValidateRevenueData(const AdDTO& ad, const AdRevenueDTO& revenue);
  static void ProcessAndSendEcpmEvents(const AdRevenueDTO& revenue,
                                       const std::vector<int32_t>* thresholds);
  static void SendEcpmEventsToAdjust(const AdRevenueDTO& revenue, const std::string& name);
  static void SendEcpmEventsToFirebase(const AdRevenueDTO& revenue, const std::string& name);
  static void SendRevenueDataToAdjust(const AdDTO& ad, const AdRevenueDTO& revenue);
  static void SendRevenueDataToFirebase(const AdDTO& ad, const AdRevenueDTO& revenue);
  static void ProcessAndSendCumulativeRevenueEvents(const AdRevenueDTO& revenue,
                                                    const std::vector<int32_t>* thresholds);
  static void SendCustomRevenueDataToFirebase(const AdDTO& ad, const AdRevenueDTO& revenue,
                                              const std::vector<std::string>* names);
  static void ProcessAndSendImpressionCountEvents();
};

}  // namespace CorvellaGames::AdlumenModule
