/*
 * Turns a row's kind and current value into display text; ValueText calls the virtual Value() once
 * and formats by the type the variant holds.
 */
#include "engine/debug/DebugOption.h"

#include <fmt/format.h>

namespace engine::debug {

const char* ToString(OptionKind kind) {
  switch (kind) {
    case OptionKind::Button:
      return "Button";
    case OptionKind::Bool:
      return "Bool";
    case OptionKind::Int:
      return "Int";
    case OptionKind::Float:
      return "Float";
    case OptionKind::Double:
      return "Double";
    case OptionKind::Text:
      return "Text";
  }
  return "?";
}

Option::Option(std::string name, std::string category, int32_t sortPriority, OptionKind kind)
    : name_(std::move(name)),
      category_(std::move(category)),
      sortPriority_(sortPriority),
      kind_(kind) {}

std::string Option::ValueText() const {
  auto value = Value();
  // A button, or a value row with an empty getter, has no value to show.
  if (!value) return {};
  struct Visitor {
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    // Formatted as a float on purpose: 0.1f shows as "0.1", while widened to double it would show
    // as 0.10000000149011612.
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(double d) const { return fmt::format("{}", d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, *value);
}

}  // namespace engine::debug
