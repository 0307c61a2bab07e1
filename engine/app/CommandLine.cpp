/*
 * Splits the program's arguments into named options and positional words, and checks them against
 * a process-wide table of described options. Descriptions have to be added before a CommandLine is
 * built, because parsing consults the table to tell a flag from an option that takes the next
 * word. Parsing reports no faults itself: Problems compares the stored result with the table
 * afterwards, and the typed getters convert the text on each call. Help is generated from the same
 * table that Problems checks against.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

struct Described {
  CommandLine::Option option;
  CommandLine::Validator validate;
};

// Built on first use, so static initializers in other modules can add options whatever order they
// run in.
std::vector<Described>& AllDescribed() {
  static auto* options = new std::vector<Described>();
  return *options;
}

// The result points into the vector, so it must not be kept across a call to AddOption, which may
// move or replace the entry.
const Described* Find(std::string_view name) {
  for (const auto& d : AllDescribed())
    if (d.option.name == name) return &d;
  return nullptr;
}

// A bare "--" is too short to count, and "-5" has one dash, so a negative number can follow an
// option as its value.
bool IsFlagLike(const std::string& s) {
  return s.size() > 2 && s[0] == '-' && s[1] == '-';
}

bool TakesValue(std::string_view name) {
  const Described* d = Find(name);
  return d == nullptr || !d->option.valueName.empty();  // unknown: a following word is its value
}

std::optional<long long> ParseWhole(const std::string& v) {
  long long out = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // All the text must be consumed, so "12x" is refused, and a number too large for long long is
  // refused through ec.
  if (v.empty() || ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
  return out;
}

std::optional<double> ParseNumber(const std::string& v) {
  if (v.empty()) return std::nullopt;
  char* end = nullptr;
  double out = std::strtod(v.c_str(), &end);
  if (end != v.c_str() + v.size()) return std::nullopt;
  return out;
}

// to_string writes six decimals. 0.500000 loses its zeros and becomes "0.5"; 10.000000 shrinks to
// "10." and then loses the point, which has kept the zero of the whole part from being stripped.
std::string Trimmed(double value) {
  std::string s = std::to_string(value);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

CommandLine::CommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) raw_.emplace_back(argv[i]);
  Parse();
}

CommandLine::CommandLine(std::vector<std::string> args) : raw_(std::move(args)) {
  Parse();
}

void CommandLine::Parse() {
  for (size_t i = 0; i < raw_.size(); ++i) {
    const std::string& a = raw_[i];
    if (!IsFlagLike(a)) {
      positional_.push_back(a);
      continue;
    }
    std::string body = a.substr(2);
    // The first '=' divides name from value, so "--a=b=c" gives a the value "b=c", and "--a="
    // gives an empty value, which is not the same as none.
    size_t eq = body.find('=');
    if (eq != std::string::npos) {
      named_.emplace_back(body.substr(0, eq), body.substr(eq + 1));
    } else if (TakesValue(body) && i + 1 < raw_.size() && !IsFlagLike(raw_[i + 1])) {
      // Advancing i consumes the value, or it would be stored again as a positional word. In
      // "--frames --headless" the next word is flag-like, so frames is stored without a value and
      // Problems reports it.
      named_.emplace_back(body, raw_[++i]);
    } else {
      named_.emplace_back(body, std::nullopt);
    }
  }
}

bool CommandLine::Has(std::string_view name) const {
  for (const auto& [n, v] : named_)
    if (n == name) return true;
  return false;
}

std::optional<std::string> CommandLine::Value(std::string_view name) const {
  // An occurrence without a value does not clear an earlier one: "--n=1 --n" still gives "1".
  std::optional<std::string> found;
  for (const auto& [n, v] : named_)
    if (n == name && v) found = v;  // the last one wins
  return found;
}

std::optional<long long> CommandLine::IntValue(std::string_view name) const {
  auto v = Value(name);
  return v ? ParseWhole(*v) : std::nullopt;
}

std::optional<double> CommandLine::FloatValue(std::string_view name) const {
  auto v = Value(name);
  return v ? ParseNumber(*v) : std::nullopt;
}

std::vector<std::string> CommandLine::Problems() const {
  std::vector<std::string> problems;
  for (const auto& [name, value] : named_) {
    const Described* d = Find(name);
    if (d == nullptr) {
      problems.push_back("unknown option --" + name);
    } else if (d->option.valueName.empty()) {
      if (value) problems.push_back("--" + name + " takes no value");
    } else if (!value) {
      problems.push_back("--" + name + " needs a value (" + d->option.valueName + ")");
    } else if (d->validate) {
      // The validator sees only values that are present. An option that has a valueName but no
      // validator accepts any text.
      std::string why = d->validate(*value);
      if (!why.empty()) problems.push_back("--" + name + " " + why);
    }
  }
  for (const auto& word : positional_) problems.push_back("stray argument '" + word + "'");
  return problems;
}

void CommandLine::AddOption(Option option) {
  AddOption(std::move(option), nullptr);
}

void CommandLine::AddOption(Option option, Validator validate) {
  for (auto& d : AllDescribed())
    if (d.option.name == option.name) {
      // Assigned in place, so the option keeps its position in the help.
      d = Described{std::move(option), std::move(validate)};
      return;
    }
  AllDescribed().push_back(Described{std::move(option), std::move(validate)});
}

const std::vector<CommandLine::Option>& CommandLine::Options() {
  // One shared vector is refilled on each call, so iterators and element references from an
  // earlier call become invalid.
  static auto* options = new std::vector<Option>();
  options->clear();
  for (const auto& d : AllDescribed()) options->push_back(d.option);
  return *options;
}

std::string CommandLine::Help(std::string_view program) {
  std::vector<std::pair<std::string, std::string>> rows;
  size_t width = 0;
  for (const auto& d : AllDescribed()) {
    const Option& o = d.option;
    std::string left = "  --" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
    width = std::max(width, left.size());
    rows.emplace_back(std::move(left), o.help);
  }
  std::string out = "Usage: " + std::string(program) + " [options]\n\nOptions:\n";
  for (auto& [left, help] : rows) {
    // The width is known only after the first pass over the options. If "  --headless" is the
    // widest at 12 characters, each description starts after 14.
    left.resize(width + 2, ' ');
    out += left + help + "\n";
  }
  return out;
}

CommandLine::Validator CommandLine::OneOf(std::vector<std::string> values) {
  return [values = std::move(values)](const std::string& value) -> std::string {
    for (const auto& v : values)
      if (v == value) return "";
    std::string list;
    for (size_t i = 0; i < values.size(); ++i) {
      // The last value is joined with " or " and the others with commas, so a, b and c read "a, b
      // or c".
      if (i > 0) list += i + 1 == values.size() ? " or " : ", ";
      list += values[i];
    }
    return "takes " + list + ", not '" + value + "'";
  };
}

CommandLine::Validator CommandLine::WholeNumber(long long min, long long max) {
  return [min, max](const std::string& value) -> std::string {
    auto n = ParseWhole(value);
    if (!n || *n < min || *n > max)
      return "needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
             ", not '" + value + "'";
    return "";
  };
}

CommandLine::Validator CommandLine::Number(double min, double max) {
  return [min, max](const std::string& value) -> std::string {
    auto n = ParseNumber(value);
    // NaN has to be caught by isfinite, since both range comparisons are false for it.
    if (!n || !std::isfinite(*n) || *n < min || *n > max)
      return "needs a number from " + Trimmed(min) + " to " + Trimmed(max) + ", not '" + value +
             "'";
    return "";
  };
}

}  // namespace engine
