/*
 * Turns a settings text into an ordered list of logger names and levels. Load reads the asset and
 * passes its text to Parse. No value means the text was absent or not an object; an object without
 * a usable "Loggers" object gives an empty config instead.
 */
#include "framework/logging/LoggerConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/utilities/SettingsAssets.h"

namespace CorvellaGames::Utilities {

std::optional<LoggerConfig> LoggerConfig::Parse(std::string_view text) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::Log::Warning("LoggerConfig: the asset is not a JSON object; no logger levels set.");
    return std::nullopt;
  }
  LoggerConfig config;
  auto loggers = json.find("Loggers");
  if (loggers == json.end() || !loggers->is_object()) return config;
  for (const auto& [name, value] : loggers->items()) {
    std::optional<LogLevel> level;
    if (value.is_string()) level = ParseLogLevel(value.get<std::string>());
    if (value.is_number_integer()) {
      auto n = value.get<int64_t>();
      // Checked before the cast: with levels 0..5, 5 is accepted, while 6 or -1 leaves level empty
      // and the entry is skipped.
      if (n >= 0 && n <= static_cast<int>(LogLevel::Off)) level = static_cast<LogLevel>(n);
    }
    if (!level) {
      engine::Log::Warning("LoggerConfig: unknown level for logger \"" + name + "\"; skipped.");
      continue;
    }
    config.Loggers.emplace_back(name, *level);
  }
  return config;
}

std::optional<LoggerConfig> LoggerConfig::Load() {
  auto text = Kitsmith::Utilities::SettingsAssets::ReadText("Config/LoggerConfig");
  if (!text) return std::nullopt;
  return Parse(*text);
}

}  // namespace CorvellaGames::Utilities
