// The record types a store may hold: a module registers each serializable class it stores
// (its .NET full name and assembly) before it opens a store, and the graph reader accepts only
// classes found here, so a forged store cannot name any other type.
// Thread-safe: registration and look-ups may come from any thread (stores open on workers).
#pragma once

#include <string>
#include <string_view>

namespace CorvellaGames::VaultyModule {

class TypeRegistry {
 public:
  // assembly is the display name ("Assembly-CSharp, Version=0.0.0.0, Culture=neutral,
  // PublicKeyToken=null"); look-ups compare only its simple name, as .NET's binder does.
  static void Register(std::string_view typeName, std::string_view assembly);
  static bool IsRegistered(std::string_view typeName, std::string_view assembly);
  // The part of an assembly display name before the first comma, trimmed.
  static std::string_view SimpleAssemblyName(std::string_view assembly);
};

}  // namespace CorvellaGames::VaultyModule
