// The .NET-style composite format that texts and log lines of the SDK are written in:
// "{0}" puts in the first argument, "{1,-8}" pads it left-aligned to 8, "{2:F2}" applies a
// number format, "{{" and "}}" are literal braces. Pure functions, safe from any thread.
// A malformed format (a lone brace, a bad index, an index beyond the arguments) throws
// FormatError: callers that must never fail catch it and fall back.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace CorvellaGames::Kitsmith::Utilities {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of a composite format. Texts are put in unchanged (a format string after ':'
// does not apply to them); integers and floats honour the standard number formats D, F, N, X
// and otherwise print as .NET prints them by default (shortest round-trip for floats, "True"
// and "False" for bools).
class FormatArg {
 public:
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(const std::string& text) : value_(text) {}
  FormatArg(const char* text) : value_(std::string(text ? text : "")) {}
  FormatArg(bool flag) : value_(std::string(flag ? "True" : "False")) {}
  FormatArg(float number) : value_(number) {}
  FormatArg(double number) : value_(number) {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T number) {
    if constexpr (std::is_signed_v<T>)
      value_ = static_cast<int64_t>(number);
    else
      value_ = static_cast<uint64_t>(number);
  }

  // The argument as text under the format string that followed ':' (empty for none).
  std::string Render(std::string_view formatString) const;

 private:
  std::variant<std::string, int64_t, uint64_t, float, double> value_;
};

class CompositeFormat {
 public:
  // Throws FormatError when the format is malformed or names a missing argument.
  static std::string Format(std::string_view format, std::span<const FormatArg> args);
  static std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
  }
  static std::string Format(std::string_view format, const std::vector<std::string>& args);
};

}  // namespace CorvellaGames::Kitsmith::Utilities
