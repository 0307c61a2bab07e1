/*
 * Reduces a demangled runtime type, or the type named in a compiler's function signature text, to
 * its name without namespaces. Both routes end in StripNamespace.
 */
#include "framework/utilities/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace CorvellaGames::Kitsmith::Utilities {
namespace detail {

std::string StripNamespace(std::string_view qualified) {
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < qualified.size(); ++i) {
    char c = qualified[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    // Only a "::" outside brackets moves the start, so "std::map<std::string, ns::Foo>" gives
    // "map<std::string, ns::Foo>" and "(anonymous namespace)::Foo" gives "Foo".
    if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  std::string name(qualified.substr(start));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// GCC and clang: "... [with T = ns::Foo; ...]" or "... [T = ns::Foo]".
std::string NameFromPretty(std::string_view pretty) {
  size_t at = pretty.find("T = ");
  if (at == std::string_view::npos) return std::string(pretty);
  at += 4;
  int depth = 0;
  size_t end = at;
  for (; end < pretty.size(); ++end) {
    char c = pretty[end];
    if (c == '<' || c == '(' || c == '[') ++depth;
    if (c == '>' || c == ')') --depth;
    // A "]" at depth 0 closes the signature's own list and ends the name; one that closes an array
    // bound, as in "int [3]", only lowers the depth.
    if (c == ']' && depth-- == 0) break;
    if (c == ';' && depth == 0) break;
  }
  return StripNamespace(pretty.substr(at, end - at));
}

}  // namespace detail

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns malloc'd memory, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return detail::StripNamespace(status == 0 && demangled ? demangled.get() : type.name());
}

}  // namespace CorvellaGames::Kitsmith::Utilities
