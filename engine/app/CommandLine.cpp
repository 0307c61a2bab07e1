#include "engine/app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {
std::vector<CommandLine::Option>& Described() {
  static auto* options = new std::vector<CommandLine::Option>();
  return *options;
}
bool IsFlagLike(const std::string& s) {
  return s.size() > 2 && s[0] == '-' && s[1] == '-';
}
bool TakesValue(std::string_view name) {
  for (const auto& o : Described())
    if (o.name == name) return !o.valueName.empty();
  return true;  // unknown: a following non-option word is its value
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
    size_t eq = body.find('=');
    if (eq != std::string::npos) {
      named_.emplace_back(body.substr(0, eq), body.substr(eq + 1));
    } else if (TakesValue(body) && i + 1 < raw_.size() && !IsFlagLike(raw_[i + 1])) {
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
  std::optional<std::string> found;
  for (const auto& [n, v] : named_)
    if (n == name && v) found = v;  // the last one wins
  return found;
}

std::optional<long long> CommandLine::IntValue(std::string_view name) const {
  auto v = Value(name);
  if (!v) return std::nullopt;
  long long out = 0;
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  if (ec != std::errc() || p != v->data() + v->size()) return std::nullopt;
  return out;
}

std::optional<double> CommandLine::FloatValue(std::string_view name) const {
  auto v = Value(name);
  if (!v || v->empty()) return std::nullopt;
  char* end = nullptr;
  double out = std::strtod(v->c_str(), &end);
  if (end != v->c_str() + v->size()) return std::nullopt;
  return out;
}

void CommandLine::AddOption(Option option) {
  for (auto& o : Described())
    if (o.name == option.name) {
      o = std::move(option);
      return;
    }
  Described().push_back(std::move(option));
}

const std::vector<CommandLine::Option>& CommandLine::Options() {
  return Described();
}

std::string CommandLine::Help(std::string_view program) {
  std::string out = "Usage: " + std::string(program) + " [options]\n\nOptions:\n";
  for (const auto& o : Described()) {
    std::string left = "  --" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
    if (left.size() < 24)
      left.resize(24, ' ');
    else
      left += "  ";
    out += left + o.help + "\n";
  }
  return out;
}

}  // namespace engine
