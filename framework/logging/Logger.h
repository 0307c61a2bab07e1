// A named logger: filters by the global level and its own level, builds the line text itself
// ("[!] " for Fatal, the message, a line break and the application identifier in brackets) and
// writes it to the engine's log as "Name: text". Debug and Info go to the plain channel, Warn
// to the warning channel, Error and Fatal to the error channel; an exception follows its line
// on the exception channel. Loggers are made by LogManager and live for the whole run; any
// thread may write.
#pragma once

#include <functional>
#include <string>

#include "engine/Log.h"
#include "framework/logging/ILog.h"

namespace CorvellaGames::Utilities {

class Logger : public ILog {
 public:
  using LevelFunction = std::function<LogLevel()>;

  // levelFunc gives the logger's own level at each test; empty means "follow GlobalLevel".
  Logger(std::string name, LevelFunction levelFunc);
  // A logger with a fixed level of its own (the LoggerConfig entries).
  Logger(std::string name, LogLevel level);

  // The app's package identifier, read once on first use.
  static const std::string& ApplicationIdentifier();

  const std::string& Name() const { return name_; }

  LogLevel Level() const override { return levelFunc_(); }

  void Debug(std::string_view message) override { Write(LogLevel::Debug, message); }
  void Debug(std::string_view message, const std::exception& exception) override {
    Write(LogLevel::Debug, message, &exception);
  }
  void DebugFormatArgs(std::string_view format, FormatArgs args) override {
    WriteFormat(LogLevel::Debug, format, args);
  }
  void Info(std::string_view message) override { Write(LogLevel::Info, message); }
  void Info(std::string_view message, const std::exception& exception) override {
    Write(LogLevel::Info, message, &exception);
  }
  void InfoFormatArgs(std::string_view format, FormatArgs args) override {
    WriteFormat(LogLevel::Info, format, args);
  }
  void Warn(std::string_view message) override { Write(LogLevel::Warn, message); }
  void Warn(std::string_view message, const std::exception& exception) override {
    Write(LogLevel::Warn, message, &exception);
  }
  void WarnFormatArgs(std::string_view format, FormatArgs args) override {
    WriteFormat(LogLevel::Warn, format, args);
  }
  void Error(std::string_view message) override { Write(LogLevel::Error, message); }
  void Error(std::string_view message, const std::exception& exception) override {
    Write(LogLevel::Error, message, &exception);
  }
  void ErrorFormatArgs(std::string_view format, FormatArgs args) override {
    WriteFormat(LogLevel::Error, format, args);
  }
  void Fatal(std::string_view message) override { Write(LogLevel::Fatal, message); }
  void Fatal(std::string_view message, const std::exception& exception) override {
    Write(LogLevel::Fatal, message, &exception);
  }
  void FatalFormatArgs(std::string_view format, FormatArgs args) override {
    WriteFormat(LogLevel::Fatal, format, args);
  }

  bool IsDebugEnabled() const override { return IsEnabled(LogLevel::Debug); }
  bool IsInfoEnabled() const override { return IsEnabled(LogLevel::Info); }
  bool IsWarnEnabled() const override { return IsEnabled(LogLevel::Warn); }
  bool IsErrorEnabled() const override { return IsEnabled(LogLevel::Error); }
  bool IsFatalEnabled() const override { return IsEnabled(LogLevel::Fatal); }

  // The level test: the global level and the logger's own level both at most `level`.
  bool IsEnabled(LogLevel level) const;

  // Writes at any level (Off writes nothing); the primitives behind the members above.
  void Write(LogLevel level, std::string_view message, const std::exception* exception = nullptr);
  void WriteFormat(LogLevel level, std::string_view format, FormatArgs args,
                   const std::exception* exception = nullptr);

  // The engine channel of a level.
  static engine::LogChannel ChannelOf(LogLevel level);

 private:
  void Emit(LogLevel level, std::string text, const std::exception* exception);

  std::string name_;
  LevelFunction levelFunc_;
};

}  // namespace CorvellaGames::Utilities
