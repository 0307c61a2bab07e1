// Lookups over Tracely's settings asset: the token under which a back end sends a game event
// (GetToken), the names of the ad module's threshold events, and conversion values. Each call
// reads the asset afresh. Main thread (the asset may be overwritten by remote settings there).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "services/analytics/tracely/adjust/IAdjustAnalyticsService.h"
#include "services/analytics/tracely/models/ConversionValue.h"

namespace CorvellaGames::TracelyModule {

class TracelyUtility {
 public:
  // None for an empty name. A catalogued name gives the entry's Adjust token when T is exactly
  // IAdjustAnalyticsService, else its token (even when empty); an uncatalogued name warns and
  // comes back unchanged.
  template <class T>
  static std::optional<std::string> GetToken(const std::string& eventName) {
    return GetTokenFor(eventName, std::is_same_v<T, IAdjustAnalyticsService>);
  }
  static std::optional<std::string> GetTokenFor(const std::string& eventName, bool adjust);

  static std::string GetECPMEventName(int ecpm);
  static std::string GetCumulativeRevenueEventName(int revenueInCents);
  static std::string GetCumulativeRevenueCountEventName(int revenueInCents);
  static std::string GetAdImpressionCountEventName(int impressionCountThreshold);
  static std::string GetLevelEventName(int32_t level, const std::string& eventType);
  static std::string GetLevelEventName(int64_t level, const std::string& eventType);
  static std::string GetLevelEventName(uint32_t level, const std::string& eventType);
  static std::string GetLevelEventName(uint64_t level, const std::string& eventType);

  static bool TryGetConversionValue(const std::string& eventName,
                                    Models::ConversionValue& conversionValue);

  // An integer under a .NET-style number format: empty gives plain digits, "000" pads to
  // three digits, standard formats ("D4", "N0") as the SDK's composite format renders them.
  static std::string FormatNumber(int64_t number, const std::string& format);
  static std::string FormatNumber(uint64_t number, const std::string& format);
};

}  // namespace CorvellaGames::TracelyModule
