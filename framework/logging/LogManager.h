// The one registry of named loggers: GetLogger gives the single logger of a name, made on the
// first request. At its first use the registry reads the settings asset "Config/LoggerConfig";
// each logger named there keeps the level given there. Safe from any thread; loggers are
// never removed, so the references it hands out stay valid for the whole run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/logging/LogMethod.h"
#include "framework/logging/Logger.h"
#include "framework/logging/LoggerConfig.h"

namespace CorvellaGames::Utilities {

class LogManager {
 public:
  // The logger of that name; levelFunc is used only when the logger is made by this call.
  static Logger& GetLogger(std::string_view name, Logger::LevelFunction levelFunc = {});

  // The threshold every logger also needs; Debug at start.
  static LogLevel GlobalLevel();
  static void SetGlobalLevel(LogLevel level);

  // A LogMethod for the level when it is enabled on log, else none.
  static std::optional<LogMethod> Debug(ILog& log);
  static std::optional<LogMethod> Info(ILog& log);
  static std::optional<LogMethod> Warn(ILog& log);
  static std::optional<LogMethod> Error(ILog& log);
  static std::optional<LogMethod> Fatal(ILog& log);

  // Registers a fixed-level logger for each entry whose name is not registered yet, in order.
  // The registry does this with "Config/LoggerConfig" at its start.
  static void ApplyConfig(const LoggerConfig& config);
};

}  // namespace CorvellaGames::Utilities
