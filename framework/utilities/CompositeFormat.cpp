/*
 * Expands a composite format string in one pass from left to right, copying literal text and
 * replacing each brace item with a rendered argument. The overload for plain strings wraps them
 * and hands over to the span overload, which parses index, alignment and format text, has the
 * argument render itself and pads the result. Rendering leans on the helpers in the anonymous
 * namespace, which recognise a standard format and produce shortest, fixed or grouped digits. No
 * state survives a call, and a malformed item throws, so a caller never receives a half-built
 * text.
 */
#include "framework/utilities/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace CorvellaGames::Kitsmith::Utilities {
namespace {

// Instantiated separately for float and double, because the shortest round-trip digits depend on
// the type: 0.1f gives "0.1", whereas the same value widened to double would need many more
// digits.
template <class T>
std::string Shortest(T number) {
  // to_chars would spell these values "nan" and "inf", so they are answered first with the .NET
  // names.
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  if (ec != std::errc()) return "0";
  std::string text(buffer, end);
  // .NET writes exponents as E+20 / E-05.
  if (auto e = text.find('e'); e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    // Takes "1e-05" apart into mantissa "1" and exponent "-05"; the sign is split off so that zero
    // padding acts on the digits alone, and the parts are joined again as "1E-05".
    std::string exponent = text.substr(e + 1);
    char sign = '+';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) {
      sign = exponent[0];
      exponent.erase(0, 1);
    }
    while (exponent.size() < 2) exponent.insert(exponent.begin(), '0');
    text = mantissa + "E" + sign + exponent;
  }
  return text;
}

std::string Fixed(double number, int decimals) {
  // Large enough for the widest case Render can ask for: a sign, 309 integer digits of the largest
  // double, the point and 99 decimals come to 410 characters.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, number);
  std::string text(buffer);
  if (text == "-0" || text.rfind("-0.", 0) == 0) {
    // .NET does not print negative zero.
    bool allZero = text.find_first_not_of("-0.") == std::string::npos;
    // Dropped only when no other digit is left after rounding: -0.04 with one decimal becomes
    // "-0.0" and then "0.0", while "-0.1" keeps its sign.
    if (allZero) text.erase(0, 1);
  }
  return text;
}

// Expects the output of Fixed. For "-1234567.50" the sign is copied first, a comma follows '1' (6
// integer digits left) and '4' (3 left), none follows '7' (0 left), and the decimals are appended
// untouched: "-1,234,567.50".
std::string GroupThousands(const std::string& fixed) {
  size_t start = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
  size_t point = fixed.find('.');
  size_t intEnd = point == std::string::npos ? fixed.size() : point;
  std::string out = fixed.substr(0, start);
  for (size_t i = start; i < intEnd; ++i) {
    out += fixed[i];
    size_t left = intEnd - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  out += fixed.substr(intEnd);
  return out;
}

// Parses "F2" into ('F', 2); precision -1 when absent. False for a custom format.
bool StandardFormat(std::string_view spec, char& kind, int& precision) {
  // At most one letter and two digits, which limits the precision to 0..99. Kind and precision may
  // already be overwritten when the result is false, so a caller must test the result before using
  // them.
  if (spec.empty() || spec.size() > 3) return false;
  kind = spec[0];
  precision = -1;
  if (spec.size() > 1) {
    int value = 0;
    for (char c : spec.substr(1)) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    precision = value;
  }
  return std::string_view("DdFfNnXx").find(kind) != std::string_view::npos;
}

}  // namespace

// Texts leave at once, before the format is looked at. A number is tried against the standard
// formats, and whatever the switch does not return falls through to the default form at the end.
std::string FormatArg::Render(std::string_view formatString) const {
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  char kind = 0;
  int precision = -1;
  bool standard = StandardFormat(formatString, kind, precision);
  const bool isFloat =
      std::holds_alternative<float>(value_) || std::holds_alternative<double>(value_);
  double asDouble = std::visit(
      [](const auto& v) -> double {
        // Needed so that the visitor compiles for each alternative of the variant; a text has
        // already returned by this point.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
          return 0;
        else
          return static_cast<double>(v);
      },
      value_);
  if (standard) {
    switch (kind) {
      case 'F':
      case 'f':
        return Fixed(asDouble, precision < 0 ? 2 : precision);
      case 'N':
      case 'n':
        return GroupThousands(Fixed(asDouble, precision < 0 ? 2 : precision));
      case 'D':
      case 'd':
        if (!isFloat) {
          // The sign is kept apart from the digits so that the padding zeros land between them:
          // -42 under D5 gives "-00042".
          bool negative = false;
          std::string digits;
          if (const auto* s = std::get_if<int64_t>(&value_)) {
            negative = *s < 0;
            // Negated as an unsigned value, because the smallest int64_t has no positive
            // counterpart and a signed negation would overflow.
            digits = std::to_string(negative ? -static_cast<uint64_t>(*s) : *s);
          } else {
            digits = std::to_string(std::get<uint64_t>(value_));
          }
          while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
          return negative ? "-" + digits : digits;
        }
        // A float or double under D gets here and is printed in its default form below.
        break;
      case 'X':
      case 'x':
        if (!isFloat) {
          uint64_t bits = std::holds_alternative<int64_t>(value_)
                              ? static_cast<uint64_t>(std::get<int64_t>(value_))
                              : std::get<uint64_t>(value_);
          // So -1 prints as FFFFFFFF, while a value below INT32_MIN keeps all 64 bits and prints
          // 16 digits.
          if (std::holds_alternative<int64_t>(value_) && std::get<int64_t>(value_) >= INT32_MIN &&
              std::get<int64_t>(value_) < 0)
            bits &= 0xffffffffu;  // the common int case prints as 32 bits, as .NET does
          char buffer[32];
          std::snprintf(buffer, sizeof buffer, kind == 'X' ? "%llX" : "%llx",
                        static_cast<unsigned long long>(bits));
          std::string digits(buffer);
          while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
          return digits;
        }
        break;
    }
  }
  // Reached without a format, with a custom one, or with a float under D or X. Float is asked for
  // by its own type, not through asDouble, to keep its digits short.
  if (const auto* f = std::get_if<float>(&value_)) return Shortest(*f);
  if (const auto* d = std::get_if<double>(&value_)) return Shortest(*d);
  if (const auto* s = std::get_if<int64_t>(&value_)) return std::to_string(*s);
  return std::to_string(std::get<uint64_t>(value_));
}

std::string CompositeFormat::Format(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  const size_t n = format.size();
  size_t i = 0;
  auto fail = [&](const char* what) -> FormatError {
    return FormatError(std::string("Input string was not in a correct format: ") + what);
  };
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      throw fail("unmatched '}'");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;  // past '{'
    if (i >= n || format[i] < '0' || format[i] > '9') throw fail("expected an argument index");
    size_t index = 0;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      index = index * 10 + static_cast<size_t>(format[i] - '0');
      // Tested after each digit, so a long run of digits throws long before the multiplication
      // could wrap.
      if (index >= 1000000) throw fail("argument index too large");
      ++i;
    }
    while (i < n && format[i] == ' ') ++i;
    // The sign carries the side: negative pads on the right, positive on the left, and 0 means no
    // padding. "{0,-8}" with "ab" gives "ab" and six spaces.
    int alignment = 0;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      bool leftAlign = false;
      if (i < n && format[i] == '-') {
        leftAlign = true;
        ++i;
      }
      if (i >= n || format[i] < '0' || format[i] > '9') throw fail("expected an alignment");
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        alignment = alignment * 10 + (format[i] - '0');
        if (alignment >= 1000000) throw fail("alignment too large");
        ++i;
      }
      if (leftAlign) alignment = -alignment;
      while (i < n && format[i] == ' ') ++i;
    }
    std::string_view spec;
    if (i < n && format[i] == ':') {
      size_t specStart = ++i;
      while (i < n && format[i] != '}') {
        if (format[i] == '{') throw fail("'{' inside a format string");
        ++i;
      }
      // A view into the caller's format, ending at the first '}'. In "{0:F2}}}" the item therefore
      // closes right after F2, and the remaining pair is read as a literal brace.
      spec = format.substr(specStart, i - specStart);
    }
    if (i >= n || format[i] != '}') throw fail("unterminated format item");
    ++i;  // past '}'
    // Checked once the whole item has been parsed, so a syntax error is reported ahead of a
    // missing argument.
    if (index >= args.size()) throw fail("index beyond the argument list");
    std::string text = args[index].Render(spec);
    size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    // The alignment is a minimum width; a longer text is never cut.
    if (text.size() < width) {
      std::string pad(width - text.size(), ' ');
      text = alignment < 0 ? text + pad : pad + text;
    }
    out += text;
  }
  return out;
}

std::string CompositeFormat::Format(std::string_view format, const std::vector<std::string>& args) {
  // Owns the wrapped arguments until the call below returns, since the span only points at them.
  // They are all texts, so a number format such as F2 leaves them unchanged.
  std::vector<FormatArg> converted(args.begin(), args.end());
  return Format(format, std::span<const FormatArg>(converted));
}

}  // namespace CorvellaGames::Kitsmith::Utilities
