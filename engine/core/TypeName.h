// The unqualified name of a C++ type ("AdlumenConfig" for CorvellaGames::AdlumenConfig), as
// settings assets and singleton objects are named after their types.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledName(const std::type_info& type);    // fully qualified
std::string UnqualifiedName(const std::type_info& type);  // without namespaces or enclosing types

template <class T>
std::string TypeName() {
  return UnqualifiedName(typeid(T));
}

}  // namespace engine
