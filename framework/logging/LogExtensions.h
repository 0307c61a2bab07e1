// Logging without holding a logger: Extensions::Warn(*this, "text") writes through the logger
// named after the object's dynamic type (simple name, no namespace), only when that level is
// enabled; a null pointer writes nothing. A scene object (a GameObject or a component) logs
// through the logger named after its object's name instead; a null one, or one being
// destroyed, writes nothing (the engine's log has no object link, so the object is not passed
// on). The message may be an exception (its what() text). Extensions::Log(exception, message)
// writes at Fatal with the exception. Any thread for plain objects, the main thread for scene
// objects.
#pragma once

#include <exception>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/logging/LogManager.h"
#include "framework/utilities/TypeName.h"

namespace CorvellaGames::Utilities::Extensions {

namespace detail {
inline Logger& LoggerOf(const std::type_info& type) {
  return LogManager::GetLogger(Kitsmith::Utilities::SimpleTypeName(type));
}
template <class T>
constexpr bool IsSceneObject =
    std::is_base_of_v<engine::Component, T> || std::is_base_of_v<engine::GameObject, T>;

inline void WriteAt(Logger& log, LogLevel level, std::string_view message) {
  std::optional<LogMethod> method;
  switch (level) {
    case LogLevel::Debug:
      method = LogManager::Debug(log);
      break;
    case LogLevel::Info:
      method = LogManager::Info(log);
      break;
    case LogLevel::Warn:
      method = LogManager::Warn(log);
      break;
    case LogLevel::Error:
      method = LogManager::Error(log);
      break;
    case LogLevel::Fatal:
      method = LogManager::Fatal(log);
      break;
    default:
      break;
  }
  if (method) method->Call(message);
}
inline void WriteAt(const std::type_info& type, LogLevel level, std::string_view message) {
  WriteAt(LoggerOf(type), level, message);
}

// Plain objects by their type's name, scene objects by their object's name.
template <class T>
void WriteFor(const T* src, LogLevel level, std::string_view message) {
  if (!src) return;
  if constexpr (IsSceneObject<T>) {
    if (src->IsDestroyPending()) return;
    WriteAt(LogManager::GetLogger(src->Name()), level, message);
  } else {
    WriteAt(typeid(*src), level, message);
  }
}
}  // namespace detail

#define SJ_LOG_EXTENSION(Member, Level)                                                      \
  template <class T>                                                                         \
  requires(!std::is_pointer_v<T>) void Member(const T& src, std::string_view message) {      \
    detail::WriteFor(&src, LogLevel::Level, message);                                        \
  }                                                                                          \
  template <class T>                                                                         \
  requires(!std::is_pointer_v<T>) void Member(const T& src, const std::exception& message) { \
    detail::WriteFor(&src, LogLevel::Level, message.what());                                 \
  }                                                                                          \
  template <class T>                                                                         \
  void Member(const T* src, std::string_view message) {                                      \
    detail::WriteFor(src, LogLevel::Level, message);                                         \
  }                                                                                          \
  template <class T>                                                                         \
  void Member(const T* src, const std::exception& message) {                                 \
    detail::WriteFor(src, LogLevel::Level, message.what());                                  \
  }

SJ_LOG_EXTENSION(Debug, Debug)
SJ_LOG_EXTENSION(Info, Info)
SJ_LOG_EXTENSION(Warn, Warn)
SJ_LOG_EXTENSION(Error, Error)
SJ_LOG_EXTENSION(Fatal, Fatal)
#undef SJ_LOG_EXTENSION

// Fatal with the exception, on the logger named after the exception's type (a C++ exception
// carries no source name); nothing for a null exception.
inline void Log(const std::exception* exception, std::string_view message) {
  if (!exception) return;
  Logger& log = detail::LoggerOf(typeid(*exception));
  if (auto method = LogManager::Fatal(log)) method->Call(message, *exception);
}
inline void Log(const std::exception& exception, std::string_view message) {
  Log(&exception, message);
}

}  // namespace CorvellaGames::Utilities::Extensions
