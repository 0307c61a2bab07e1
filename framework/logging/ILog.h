// The contract of a named logger: five levels, each with a plain message, a message with an
// exception (written after the line on the exception channel) and a format form with {0}-style
// placeholders; and a cheap enabled test per level. Any thread may write.
#pragma once

#include <array>
#include <exception>
#include <span>
#include <string_view>

#include "framework/logging/LogLevel.h"
#include "framework/utilities/CompositeFormat.h"

namespace CorvellaGames::Utilities {

using FormatArg = Kitsmith::Utilities::FormatArg;
using FormatArgs = std::span<const FormatArg>;

class ILog {
 public:
  virtual ~ILog() = default;

  virtual LogLevel Level() const = 0;

  virtual void Debug(std::string_view message) = 0;
  virtual void Debug(std::string_view message, const std::exception& exception) = 0;
  virtual void DebugFormatArgs(std::string_view format, FormatArgs args) = 0;
  virtual void Info(std::string_view message) = 0;
  virtual void Info(std::string_view message, const std::exception& exception) = 0;
  virtual void InfoFormatArgs(std::string_view format, FormatArgs args) = 0;
  virtual void Warn(std::string_view message) = 0;
  virtual void Warn(std::string_view message, const std::exception& exception) = 0;
  virtual void WarnFormatArgs(std::string_view format, FormatArgs args) = 0;
  virtual void Error(std::string_view message) = 0;
  virtual void Error(std::string_view message, const std::exception& exception) = 0;
  virtual void ErrorFormatArgs(std::string_view format, FormatArgs args) = 0;
  virtual void Fatal(std::string_view message) = 0;
  virtual void Fatal(std::string_view message, const std::exception& exception) = 0;
  virtual void FatalFormatArgs(std::string_view format, FormatArgs args) = 0;

  virtual bool IsDebugEnabled() const = 0;
  virtual bool IsInfoEnabled() const = 0;
  virtual bool IsWarnEnabled() const = 0;
  virtual bool IsErrorEnabled() const = 0;
  virtual bool IsFatalEnabled() const = 0;

  // Format forms: "{0} of {1}" with the arguments, in .NET composite format (CompositeFormat).
  // The arguments are formatted only when the level is enabled.
  template <class... A>
  void DebugFormat(std::string_view format, const A&... args) {
    if (IsDebugEnabled())
      DebugFormatArgs(format, std::array<FormatArg, sizeof...(A)>{FormatArg(args)...});
  }
  template <class... A>
  void InfoFormat(std::string_view format, const A&... args) {
    if (IsInfoEnabled())
      InfoFormatArgs(format, std::array<FormatArg, sizeof...(A)>{FormatArg(args)...});
  }
  template <class... A>
  void WarnFormat(std::string_view format, const A&... args) {
    if (IsWarnEnabled())
      WarnFormatArgs(format, std::array<FormatArg, sizeof...(A)>{FormatArg(args)...});
  }
  template <class... A>
  void ErrorFormat(std::string_view format, const A&... args) {
    if (IsErrorEnabled())
      ErrorFormatArgs(format, std::array<FormatArg, sizeof...(A)>{FormatArg(args)...});
  }
  template <class... A>
  void FatalFormat(std::string_view format, const A&... args) {
    if (IsFatalEnabled())
      FatalFormatArgs(format, std::array<FormatArg, sizeof...(A)>{FormatArg(args)...});
  }
};

}  // namespace CorvellaGames::Utilities
