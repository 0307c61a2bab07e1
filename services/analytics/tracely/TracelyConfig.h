// Tracely's settings asset ("Config/TracelyConfig"): the module switch, the event catalogue
// (the game's event names to each back end's tokens) and the tags and number formats of the
// ad module's threshold event names. Loaded once; read on the main thread.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/ModuleConfig.h"
#include "services/analytics/tracely/models/AnalyticsEvent.h"

namespace CorvellaGames::TracelyModule {

// The message kind of the catalogue check.
enum class MessageType { None = 0, Info = 1, Warning = 2, Error = 3 };

using EventCatalogue = std::map<std::string, Models::AnalyticsEvent>;

// Analytics always needs the network.
class TracelyConfig : public Kitsmith::SimpleModuleConfig<true> {
 public:
  bool UseDefaultTimeoutForServices = true;  // kept in the asset; nothing reads it
  int CustomTimeoutForServices = 10;         // kept in the asset; nothing reads it
  EventCatalogue events;
  std::string DefaultECPMEventTag = "ecpmGreaterThan";
  std::string DefaultECPMEventFormatter;
  std::string DefaultCumulativeRevenueEventTag = "cumulativeRevenueGreaterThan";
  std::string DefaultCumulativeRevenueEventFormatter;
  std::string DefaultCumulativeRevenueCountEventTag = "cumulativeRevenueCountGreaterThan";
  std::string DefaultCumulativeRevenueCountEventFormatter;
  std::string DefaultLevelEventTag = "level";
  std::string DefaultLevelEventFormatter;
  std::string DefaultAdImpressionEventTag = "adimpsx";

  // Reads the fields the asset names; "events" maps names to {"token", "adjustToken",
  // "adjustTokenIOS", "conversionValue": {"fineValue", "coarseValue", "lockWindow"}}.
  void Deserialize(const nlohmann::json& json) override;

  // The catalogue check of the settings editor: true when no entry added an error or a
  // warning; the lines are "\n[ERROR] ..." and "\n[WARNING] ...". A missing catalogue passes.
  static bool ValidateEvents(const EventCatalogue* eventList, std::string& errorMessage,
                             MessageType& messageType);
  // One entry's check; true when messageType is still None afterwards.
  static bool ValidateEvent(const std::string& key, const Models::AnalyticsEvent* entry,
                            std::string& errorMessage, MessageType& messageType);
};

}  // namespace CorvellaGames::TracelyModule
