// Type names without namespace, as the SDK uses them for settings-asset paths ("Config/" + the
// type's name), debug-page categories, singleton object names and logger names.
// TypeName<T>() is the static type's name; SimpleTypeName(typeid(x)) the dynamic type's.
// Template arguments are kept ("Box<int>"). Thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace CorvellaGames::Kitsmith::Utilities {

namespace detail {
// Drops the qualifiers in front of the last "::" that is outside template brackets.
std::string StripNamespace(std::string_view qualified);

template <class T>
constexpr std::string_view PrettyName() {
  return __PRETTY_FUNCTION__;
}
std::string NameFromPretty(std::string_view pretty);
}  // namespace detail

// The simple (unqualified) name of a runtime type.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = detail::NameFromPretty(detail::PrettyName<T>());
  return name;
}

}  // namespace CorvellaGames::Kitsmith::Utilities
