// The settings asset "Config/LoggerConfig": logger names with the level each keeps, in the
// asset's order. JSON: {"Loggers": {"Tunara": "Warn", "Hoardly": "Info"}} (levels by name or
// number 0..5). An absent asset is allowed: every logger then follows the global level.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/logging/LogLevel.h"

namespace CorvellaGames::Utilities {

struct LoggerConfig {
  std::vector<std::pair<std::string, LogLevel>> Loggers;

  // Parses the asset's text; entries with an unknown level are skipped with a warning on the
  // engine's log; text that is not a JSON object gives none.
  static std::optional<LoggerConfig> Parse(std::string_view json);
  // "Config/LoggerConfig" from the app's resources, or none.
  static std::optional<LoggerConfig> Load();
};

}  // namespace CorvellaGames::Utilities
