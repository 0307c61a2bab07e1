/*
 * Turns a revenue report into one event log entry, with the ad format written as its enumerator's
 * name instead of its number. It keeps no state of its own.
 */
#include "platform/admost/AMRAnalytics.h"

#include "platform/analytics/AnalyticsEventLog.h"

namespace platform::admost {

const char* AMRAdFormatName(AMRAdFormat format) {
  switch (format) {
    case AMRAdFormat::INTER:
      return "INTER";
    case AMRAdFormat::REWARDED:
      return "REWARDED";
    case AMRAdFormat::REWARDED_INTER:
      return "REWARDED_INTER";
    case AMRAdFormat::APPOPEN:
      return "APPOPEN";
    case AMRAdFormat::BANNER:
      return "BANNER";
    case AMRAdFormat::NATIVE:
      return "NATIVE";
    case AMRAdFormat::LEADER:
      return "LEADER";
    case AMRAdFormat::MREC:
      return "MREC";
  }
  // Reached only by a value outside the enumerators, such as one cast from 8; the log entry then
  // carries an empty format.
  return "";
}

void AMRAnalytics::TrackAdmobMediationRevenue(AMRAdFormat format, double revenue,
                                              const std::string& placementId,
                                              const std::string& adUnitId) {
  // The revenue is passed on as a number, unrounded and without a currency field.
  platform::analytics::AnalyticsEventLog::Write("Admost", "TrackAdmobMediationRevenue",
                                                {{"format", AMRAdFormatName(format)},
                                                 {"revenue", revenue},
                                                 {"placementId", placementId},
                                                 {"adUnitId", adUnitId}});
}

}  // namespace platform::admost
