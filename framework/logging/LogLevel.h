// Log levels of the SDK's named loggers. A line of level L is written only when the thresholds
// (the global level and the logger's own) are at most L, so Off silences everything.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace CorvellaGames::Utilities {

enum class LogLevel : uint8_t { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4, Off = 5 };

const char* ToString(LogLevel level);                          // "Debug" ... "Off"
std::optional<LogLevel> ParseLogLevel(std::string_view name);  // the names above, any case

}  // namespace CorvellaGames::Utilities
