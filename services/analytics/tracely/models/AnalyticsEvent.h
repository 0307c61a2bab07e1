// One entry of the analytics event catalogue: the token under which every back end but Adjust
// sends the event (the Firebase event name), the Adjust tokens and an optional conversion
// value. A plain value record read from the settings asset; safe to copy anywhere.
#pragma once

#include <optional>
#include <string>

#include "services/analytics/tracely/models/ConversionValue.h"

namespace CorvellaGames::TracelyModule::Models {

class AnalyticsEvent {
 public:
  std::string token;
  std::string _adjustToken;
  bool _overrideAdjustTokenForIOS = false;
  std::string _adjustTokenIOS;
  bool isConversionEvent = false;
  ConversionValue conversionValue;

  AnalyticsEvent() = default;
  AnalyticsEvent(std::string token, std::string adjustToken, std::string adjustTokenIOS,
                 std::optional<ConversionValue> conversion = std::nullopt);

  // The Adjust token of this (Android) build: always the Android one.
  const std::string& adjustToken() const { return _adjustToken; }
  // token;adjustToken[;iosToken][;conversion]
  std::string ToString() const;

  // Appends the catalogue check's lines for this entry (see TracelyConfig::ValidateEvents).
  void ValidateToken(const std::string& key, std::string& errorMessage, int& messageType) const;
};

}  // namespace CorvellaGames::TracelyModule::Models
