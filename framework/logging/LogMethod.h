// A level already tested on a logger, ready to write (see LogManager::Debug ... Fatal):
//   if (auto m = LogManager::Debug(log)) m->Call("text");
#pragma once

#include <array>
#include <exception>
#include <string_view>

#include "framework/logging/ILog.h"

namespace CorvellaGames::Utilities {

struct LogMethod {
  ILog* log = nullptr;
  LogLevel logType = LogLevel::Off;

  void Call(std::string_view message) const;
  void Call(std::string_view message, const std::exception& exception) const;
  template <class... A>
  void CallFormat(std::string_view format, const A&... args) const {
    CallFormatArgs(format, std::array<FormatArg, sizeof...(A)>{FormatArg(args)...});
  }
  void CallFormatArgs(std::string_view format, FormatArgs args) const;
};

}  // namespace CorvellaGames::Utilities
