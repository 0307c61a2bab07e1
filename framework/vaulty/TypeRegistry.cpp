/*
 * Keeps one process-wide set of type and assembly name pairs behind a mutex, with assemblies
 * reduced to their simple names on both insertion and look-up.
 */
#include "framework/vaulty/TypeRegistry.h"

#include <mutex>
#include <set>
#include <utility>

namespace CorvellaGames::VaultyModule {
namespace {

// A function-local static is built on first use, so registering during static initialization works
// too.
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

std::set<std::pair<std::string, std::string>, std::less<>>& Types() {
  static std::set<std::pair<std::string, std::string>, std::less<>> types;
  return types;
}

}  // namespace

std::string_view TypeRegistry::SimpleAssemblyName(std::string_view assembly) {
  auto comma = assembly.find(',');
  // Without a comma, find returns npos and the whole text is kept. The result is a view into the
  // argument and must not outlive it.
  std::string_view simple = assembly.substr(0, comma);
  while (!simple.empty() && simple.front() == ' ') simple.remove_prefix(1);
  while (!simple.empty() && simple.back() == ' ') simple.remove_suffix(1);
  return simple;
}

void TypeRegistry::Register(std::string_view typeName, std::string_view assembly) {
  std::lock_guard lock(Mutex());
  // Registering the same pair twice leaves the set unchanged.
  Types().emplace(std::string(typeName), std::string(SimpleAssemblyName(assembly)));
}

bool TypeRegistry::IsRegistered(std::string_view typeName, std::string_view assembly) {
  std::lock_guard lock(Mutex());
  return Types().count(
             std::pair(std::string(typeName), std::string(SimpleAssemblyName(assembly)))) > 0;
}

}  // namespace CorvellaGames::VaultyModule
