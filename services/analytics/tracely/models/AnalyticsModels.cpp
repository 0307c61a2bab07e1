/*
 * Builds catalogue entries and turns them and their conversion values into semicolon-separated
 * text. An entry's text embeds that of its conversion value, so a change to the latter's format
 * shows in both.
 */
#include "services/analytics/tracely/models/AnalyticsEvent.h"
#include "services/analytics/tracely/models/ConversionValue.h"

namespace CorvellaGames::TracelyModule::Models {

std::string ConversionValue::CoarseValueText() const {
  switch (_coarseValue) {
    case CoarseValue::Medium:
      return "medium";
    case CoarseValue::High:
      return "high";
    case CoarseValue::Low:
      break;
  }
  // Also catches numbers outside the enum, which the int constructor casts unchecked: 7 gives
  // "low".
  return "low";
}

std::string ConversionValue::ToString() const {
  return std::to_string(FineValue) + ";" + CoarseValueText() + ";" +
         (LockWindow ? "True" : "False");
}

AnalyticsEvent::AnalyticsEvent(std::string token_, std::string adjustToken_,
                               std::string adjustTokenIOS,
                               std::optional<ConversionValue> conversion)
    : token(std::move(token_)), _adjustToken(std::move(adjustToken_)) {
  isConversionEvent = conversion.has_value();
  if (conversion) conversionValue = *conversion;
  // An empty iOS token means no override, and ToString then leaves its field out.
  _overrideAdjustTokenForIOS = !adjustTokenIOS.empty();
  if (_overrideAdjustTokenForIOS) _adjustTokenIOS = std::move(adjustTokenIOS);
}

// Optional fields leave no gap, so position alone does not identify them: token "a", Adjust token
// "b", no iOS token and conversion (5, High, true) give "a;b;5;high;True".
std::string AnalyticsEvent::ToString() const {
  std::string text = token + ";" + adjustToken();
  if (_overrideAdjustTokenForIOS) text += ";" + _adjustTokenIOS;
  if (isConversionEvent) text += ";" + conversionValue.ToString();
  return text;
}

}  // namespace CorvellaGames::TracelyModule::Models
