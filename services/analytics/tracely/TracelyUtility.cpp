/*
 * Turns event names into back end tokens or conversion values, and threshold numbers into event
 * names, using the config that Settings() returns. The name builders join a tag from that config
 * with a number run through FormatNumber; the impression name is the exception and takes plain
 * digits.
 */
#include "services/analytics/tracely/TracelyUtility.h"

#include <algorithm>

#include "framework/utilities/CompositeFormat.h"
#include "services/analytics/tracely/Tracely.h"

namespace CorvellaGames::TracelyModule {
namespace {

// Without a loaded asset this returns a default-built config: default tags, empty formatters and
// an empty catalogue. That object is static because callers keep the reference.
const TracelyConfig& Settings() {
  static const TracelyConfig defaults;
  const TracelyConfig* config = Tracely::Config();
  return config ? *config : defaults;
}

template <class N>
std::string Format(N number, const std::string& format) {
  if (format.empty()) return std::to_string(number);
  // Pure "0" and "#" patterns are handled by hand: zeros set the minimum number of digits, while
  // "#" adds none. With "000", 7 gives "007" and -7 gives "-007"; with "#00", 7 gives "07".
  if (std::all_of(format.begin(), format.end(), [](char c) { return c == '0' || c == '#'; })) {
    const bool negative = number < 0;
    // The sign is cut from the text instead of negating the number, which would overflow for the
    // smallest int64_t.
    std::string digits = std::to_string(number);
    if (negative) digits.erase(0, 1);
    const auto zeros = static_cast<size_t>(std::count(format.begin(), format.end(), '0'));
    if (digits.size() < zeros) digits.insert(0, zeros - digits.size(), '0');
    if (digits == "0" && zeros == 0) digits.clear();  // "#" drops a lone zero, as .NET does
    return (negative ? "-" : "") + digits;
  }
  try {
    // Other formats, such as "N0", go to the SDK's formatter; if it throws, the event name still
    // gets plain digits.
    return Kitsmith::Utilities::FormatArg(number).Render(format);
  } catch (const std::exception&) {
    return std::to_string(number);
  }
}

}  // namespace

std::string TracelyUtility::FormatNumber(int64_t number, const std::string& format) {
  return Format(number, format);
}
std::string TracelyUtility::FormatNumber(uint64_t number, const std::string& format) {
  return Format(number, format);
}

std::optional<std::string> TracelyUtility::GetTokenFor(const std::string& eventName, bool adjust) {
  if (eventName.empty()) return std::nullopt;
  const TracelyConfig& config = Settings();
  // An empty token in a catalogued entry is returned as an empty string, not as nullopt, so
  // callers using value_or cannot tell it from an empty name.
  if (auto it = config.events.find(eventName); it != config.events.end())
    return adjust ? it->second.adjustToken() : it->second.token;
  Tracely::Instance().Logger().Warn(
      "Event " + eventName + " not found in Tracely.Config.events. Returning " + eventName + ".");
  return eventName;
}

std::string TracelyUtility::GetECPMEventName(int ecpm) {
  const TracelyConfig& c = Settings();
  return c.DefaultECPMEventTag + FormatNumber(int64_t{ecpm}, c.DefaultECPMEventFormatter);
}

std::string TracelyUtility::GetCumulativeRevenueEventName(int revenueInCents) {
  const TracelyConfig& c = Settings();
  return c.DefaultCumulativeRevenueEventTag +
         FormatNumber(int64_t{revenueInCents}, c.DefaultCumulativeRevenueEventFormatter);
}

std::string TracelyUtility::GetCumulativeRevenueCountEventName(int revenueInCents) {
  const TracelyConfig& c = Settings();
  return c.DefaultCumulativeRevenueCountEventTag +
         FormatNumber(int64_t{revenueInCents}, c.DefaultCumulativeRevenueCountEventFormatter);
}

std::string TracelyUtility::GetAdImpressionCountEventName(int impressionCountThreshold) {
  return Settings().DefaultAdImpressionEventTag + std::to_string(impressionCountThreshold);
}

std::string TracelyUtility::GetLevelEventName(int32_t level, const std::string& eventType) {
  return GetLevelEventName(int64_t{level}, eventType);
}
// With the default tag and the formatter "000", level 7 and the type "start" give
// "level007_start".
std::string TracelyUtility::GetLevelEventName(int64_t level, const std::string& eventType) {
  const TracelyConfig& c = Settings();
  return c.DefaultLevelEventTag + FormatNumber(level, c.DefaultLevelEventFormatter) + "_" +
         eventType;
}
std::string TracelyUtility::GetLevelEventName(uint32_t level, const std::string& eventType) {
  return GetLevelEventName(uint64_t{level}, eventType);
}
std::string TracelyUtility::GetLevelEventName(uint64_t level, const std::string& eventType) {
  const TracelyConfig& c = Settings();
  return c.DefaultLevelEventTag + FormatNumber(level, c.DefaultLevelEventFormatter) + "_" +
         eventType;
}

// On false, conversionValue is left as the caller passed it. An entry must both exist and be
// marked isConversionEvent to be copied out.
bool TracelyUtility::TryGetConversionValue(const std::string& eventName,
                                           Models::ConversionValue& conversionValue) {
  if (eventName.empty()) return false;
  const TracelyConfig& config = Settings();
  auto it = config.events.find(eventName);
  if (it == config.events.end() || !it->second.isConversionEvent) return false;
  conversionValue = it->second.conversionValue;
  return true;
}

}  // namespace CorvellaGames::TracelyModule
