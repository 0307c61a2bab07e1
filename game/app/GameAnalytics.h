// The game's way to its analytics back ends: each send looks the Firebase or the Adjust back end
// up among Tracely's registered services and hands it the event. A back end that is not
// registered gets nothing, and says so once in the log. Tests replace the senders to record
// what the game sends. Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/analytics/AnalyticsParameters.h"

class GameAnalytics {
 public:
  using Parameters = CorvellaGames::Kitsmith::Analytics::AnalyticsParameters;
  using Sender = std::function<void(const std::string&, const std::optional<Parameters>&)>;

  static void SendFirebase(const std::string& eventName,
                           const std::optional<Parameters>& parameters = std::nullopt);
  static void SendAdjust(const std::string& eventName,
                         const std::optional<Parameters>& parameters = std::nullopt);

  // Replaces the senders (empty: the registered back ends again).
  static void SetSendersForTests(Sender firebase, Sender adjust);
};
