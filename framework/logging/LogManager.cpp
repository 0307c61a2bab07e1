/*
 * Keeps the process-wide map of loggers by name and the global threshold, and hands out
 * level-checked LogMethod values. The map is reached through Loggers(), which builds it on first
 * use, and is read or changed under its mutex after that. The level functions ask the logger
 * whether a level is enabled and return an empty optional if not. A returned LogMethod later
 * passes its message to the logger's member for that level.
 */
#include "framework/logging/LogManager.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace CorvellaGames::Utilities {
namespace {

std::atomic<LogLevel> globalLevel{LogLevel::Debug};

// std::less<> lets find take a string_view without building a string. Holding loggers by
// unique_ptr keeps their addresses fixed while the map grows.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<Logger>, std::less<>> loggers;
};

// The caller must hold the mutex or, as in Loggers(), be the sole user of the registry. The first
// entry for a name wins: "Shop" at Warn followed by "Shop" at Error leaves Warn.
void ApplyLocked(Registry& r, const LoggerConfig& config) {
  for (const auto& [name, level] : config.Loggers)
    if (r.loggers.find(name) == r.loggers.end())
      r.loggers.emplace(name, std::make_unique<Logger>(name, level));
}

Registry& Loggers() {
  // Made once, with the asset's entries, before anyone can ask for a logger; never destroyed,
  // so loggers stay usable from other statics' destructors.
  static Registry* registry = [] {
    auto* r = new Registry();
    // Load must not ask for a logger, because that would re-enter the initialization of this
    // static.
    if (auto config = LoggerConfig::Load()) ApplyLocked(*r, *config);
    return r;
  }();
  return *registry;
}

std::optional<LogMethod> MethodIf(ILog& log, bool enabled, LogLevel level) {
  if (!enabled) return std::nullopt;
  return LogMethod{&log, level};
}

}  // namespace

Logger& LogManager::GetLogger(std::string_view name, Logger::LevelFunction levelFunc) {
  Registry& r = Loggers();
  // Held across both the lookup and the insertion, so two threads asking for a new name get the
  // same logger.
  std::lock_guard lock(r.mutex);
  auto it = r.loggers.find(name);
  if (it != r.loggers.end()) return *it->second;
  auto logger = std::make_unique<Logger>(std::string(name), std::move(levelFunc));
  // Taken before the unique_ptr is moved into the map; the move does not relocate the logger
  // itself.
  Logger& ref = *logger;
  r.loggers.emplace(std::string(name), std::move(logger));
  return ref;
}

LogLevel LogManager::GlobalLevel() {
  // Relaxed order is enough because the level guards no other data; another thread may notice a
  // change slightly late.
  return globalLevel.load(std::memory_order_relaxed);
}

void LogManager::SetGlobalLevel(LogLevel level) {
  globalLevel.store(level, std::memory_order_relaxed);
}

std::optional<LogMethod> LogManager::Debug(ILog& log) {
  return MethodIf(log, log.IsDebugEnabled(), LogLevel::Debug);
}
std::optional<LogMethod> LogManager::Info(ILog& log) {
  return MethodIf(log, log.IsInfoEnabled(), LogLevel::Info);
}
std::optional<LogMethod> LogManager::Warn(ILog& log) {
  return MethodIf(log, log.IsWarnEnabled(), LogLevel::Warn);
}
std::optional<LogMethod> LogManager::Error(ILog& log) {
  return MethodIf(log, log.IsErrorEnabled(), LogLevel::Error);
}
std::optional<LogMethod> LogManager::Fatal(ILog& log) {
  return MethodIf(log, log.IsFatalEnabled(), LogLevel::Fatal);
}

void LogManager::ApplyConfig(const LoggerConfig& config) {
  Registry& r = Loggers();
  std::lock_guard lock(r.mutex);
  ApplyLocked(r, config);
}

void LogMethod::Call(std::string_view message) const {
  // A default-made LogMethod has a null log and writes nothing. With a Logger behind it, the level
  // is tested again on writing, so a threshold raised in between still drops the line.
  if (!log) return;
  switch (logType) {
    case LogLevel::Debug:
      return log->Debug(message);
    case LogLevel::Info:
      return log->Info(message);
    case LogLevel::Warn:
      return log->Warn(message);
    case LogLevel::Error:
      return log->Error(message);
    case LogLevel::Fatal:
      return log->Fatal(message);
    default:
      return;
  }
}

void LogMethod::Call(std::string_view message, const std::exception& exception) const {
  if (!log) return;
  switch (logType) {
    case LogLevel::Debug:
      return log->Debug(message, exception);
    case LogLevel::Info:
      return log->Info(message, exception);
    case LogLevel::Warn:
      return log->Warn(message, exception);
    case LogLevel::Error:
      return log->Error(message, exception);
    case LogLevel::Fatal:
      return log->Fatal(message, exception);
    default:
      return;
  }
}

void LogMethod::CallFormatArgs(std::string_view format, FormatArgs args) const {
  if (!log) return;
  switch (logType) {
    case LogLevel::Debug:
      return log->DebugFormatArgs(format, args);
    case LogLevel::Info:
      return log->InfoFormatArgs(format, args);
    case LogLevel::Warn:
      return log->WarnFormatArgs(format, args);
    case LogLevel::Error:
      return log->ErrorFormatArgs(format, args);
    case LogLevel::Fatal:
      return log->FatalFormatArgs(format, args);
    default:
      return;
  }
}

}  // namespace CorvellaGames::Utilities
