/*
 * Turns level names to and from text and implements the logger that filters, builds and emits
 * lines. Write and WriteFormat first test the level, then build the text and pass it to Emit,
 * which adds the logger's name and picks the engine channel. Filtering reads the global level from
 * LogManager and the logger's own level through levelFunc_ on each call, so later changes take
 * effect at once.
 */
#include "framework/logging/Logger.h"

#include <cctype>

#include "engine/app/Application.h"
#include "framework/logging/LogManager.h"
#include "framework/utilities/TypeName.h"

namespace CorvellaGames::Utilities {

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "Debug";
    case LogLevel::Info:
      return "Info";
    case LogLevel::Warn:
      return "Warn";
    case LogLevel::Error:
      return "Error";
    case LogLevel::Fatal:
      return "Fatal";
    case LogLevel::Off:
      return "Off";
  }
  return "Unknown";
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
  // Relies on the levels being contiguous from Debug (0) to Off (5).
  for (int i = 0; i <= static_cast<int>(LogLevel::Off); ++i) {
    auto level = static_cast<LogLevel>(i);
    std::string_view known = ToString(level);
    // Equal lengths keep name[k] below in range; an empty name matches no level.
    if (known.size() != name.size()) continue;
    bool same = true;
    // The unsigned char casts matter because tolower is undefined for negative char values.
    for (size_t k = 0; k < known.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(known[k])) ==
             std::tolower(static_cast<unsigned char>(name[k]));
    if (same) return level;
  }
  return std::nullopt;
}

Logger::Logger(std::string name, LevelFunction levelFunc)
    : name_(std::move(name)), levelFunc_(std::move(levelFunc)) {
  // Calling an empty std::function would throw, so it is replaced by one that follows the global
  // level.
  if (!levelFunc_) levelFunc_ = [] { return LogManager::GlobalLevel(); };
}

Logger::Logger(std::string name, LogLevel level)
    : name_(std::move(name)), levelFunc_([level] { return level; }) {}

const std::string& Logger::ApplicationIdentifier() {
  static const std::string identifier = engine::Application::Identifier();
  return identifier;
}

bool Logger::IsEnabled(LogLevel level) const {
  // With global Info (1) and own level Warn (2), an Info line fails on 2 <= 1, while an Error line
  // (3) passes both tests.
  return LogManager::GlobalLevel() <= level && levelFunc_() <= level;
}

engine::LogChannel Logger::ChannelOf(LogLevel level) {
  switch (level) {
    case LogLevel::Warn:
      return engine::LogChannel::Warning;
    case LogLevel::Error:
    case LogLevel::Fatal:
      return engine::LogChannel::Error;
    default:
      return engine::LogChannel::Plain;
  }
}

void Logger::Write(LogLevel level, std::string_view message, const std::exception* exception) {
  // Off needs its own test: each threshold is at most Off, so IsEnabled(Off) would be true.
  if (level >= LogLevel::Off || !IsEnabled(level)) return;
  std::string text = level == LogLevel::Fatal ? "[!] " : "";
  text += message;
  text += "\n[";
  text += ApplicationIdentifier();
  text += "]";
  Emit(level, std::move(text), exception);
}

void Logger::WriteFormat(LogLevel level, std::string_view format, FormatArgs args,
                         const std::exception* exception) {
  if (level >= LogLevel::Off || !IsEnabled(level)) return;
  std::string text = level == LogLevel::Fatal ? "[!] " : "";
  try {
    // If Format throws, nothing has been appended yet, so the raw format follows the prefix
    // cleanly.
    text += Kitsmith::Utilities::CompositeFormat::Format(format, args);
  } catch (const std::exception&) {
    text += format;  // a broken format string still gets its line rather than an error
  }
  text += "\n[";
  text += ApplicationIdentifier();
  text += "] ";
  Emit(level, std::move(text), exception);
}

void Logger::Emit(LogLevel level, std::string text, const std::exception* exception) {
  std::string line = name_;
  line += ": ";
  line += text;
  engine::Log::Write(ChannelOf(level), line);
  // The exception goes out as a second entry, after the line, as its simple type name and what()
  // text.
  if (exception) {
    engine::Log::Exception(Kitsmith::Utilities::SimpleTypeName(typeid(*exception)) + ": " +
                           exception->what());
  }
}

}  // namespace CorvellaGames::Utilities
