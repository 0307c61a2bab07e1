// Type names without namespace, as the SDK uses them for settings-asset paths ("Config/" + the
// type's name), debug-page categories, singleton object names and logger names: the engine's
// names, kept per type. TypeName<T>() is the static type's name; SimpleTypeName(typeid(x)) the
// dynamic type's. Template arguments are kept ("Box<int>"). Thread-safe.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace CorvellaGames::Kitsmith::Utilities {

inline std::string SimpleTypeName(const std::type_info& type) {
  return engine::UnqualifiedName(type);
}

template <class T>
const std::string& TypeName() {
  static const std::string name = engine::TypeName<T>();
  return name;
}

}  // namespace CorvellaGames::Kitsmith::Utilities
