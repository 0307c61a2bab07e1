// Declarations for tooling that fills "Config/LoggerConfig": a logger's name and the levels it
// wants on the console, in a file and in reports. Nothing reads them while the game runs.
#pragma once

#include <string>

#include "framework/logging/LogLevel.h"

namespace CorvellaGames::Utilities {

struct LoggerSettings {
  LogLevel ConsoleLogLevel = LogLevel::Debug;
  LogLevel FileLogLevel = LogLevel::Debug;
  LogLevel ReportLogLevel = LogLevel::Debug;
};

struct AddToLoggerConfigAttribute {
  AddToLoggerConfigAttribute(std::string name, LogLevel console, LogLevel file, LogLevel report)
      : Name(std::move(name)), Settings{console, file, report} {}
  std::string Name;
  LoggerSettings Settings;
};

}  // namespace CorvellaGames::Utilities
