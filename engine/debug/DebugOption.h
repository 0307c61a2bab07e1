// The rows of the in-game debug console: a button (a name and an action) or a typed value row
// (a name, a getter and, when it may be edited, a setter). Every row has a category, which
// groups rows per module, and a signed 32-bit sort priority within its category.
// Rows are made on the main thread and called by the console on the main thread; the console
// and the containers share them (shared_ptr), so a row lives as long as one of them holds it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine::debug {

enum class OptionKind : uint8_t { Button, Bool, Int, Float, Double, Text };

using OptionValue = std::variant<bool, int32_t, float, double, std::string>;

const char* ToString(OptionKind kind);  // "Button", "Bool", ...

class Option {
 public:
  Option(std::string name, std::string category, int32_t sortPriority, OptionKind kind);
  virtual ~Option() = default;

  const std::string& Name() const { return name_; }
  const std::string& Category() const { return category_; }
  int32_t SortPriority() const { return sortPriority_; }
  OptionKind Kind() const { return kind_; }
  bool IsButton() const { return kind_ == OptionKind::Button; }

  // Runs a button's action; nothing for a value row.
  virtual void Press() {}
  // A value row's current value (its getter, read at each call); none for a button.
  virtual std::optional<OptionValue> Value() const { return std::nullopt; }
  // True for a value row without a setter, and for buttons.
  virtual bool IsReadOnly() const { return true; }
  // Sets a value row through its setter; false when read-only or of another type.
  virtual bool SetValue(const OptionValue&) { return false; }
  // The value as shown: "True"/"False", numbers, the text; empty for a button.
  std::string ValueText() const;

 private:
  std::string name_;
  std::string category_;
  int32_t sortPriority_;
  OptionKind kind_;
};

class ButtonOption final : public Option {
 public:
  ButtonOption(std::string name, std::function<void()> action, std::string category,
               int32_t sortPriority)
      : Option(std::move(name), std::move(category), sortPriority, OptionKind::Button),
        action_(std::move(action)) {}
  void Press() override {
    if (action_) action_();
  }

 private:
  std::function<void()> action_;
};

// T is bool, int32_t, float, double or std::string.
template <class T>
class ValueOption final : public Option {
 public:
  ValueOption(std::string name, std::function<T()> getter, std::function<void(T)> setter,
              std::string category, int32_t sortPriority)
      : Option(std::move(name), std::move(category), sortPriority, KindOf()),
        getter_(std::move(getter)),
        setter_(std::move(setter)) {}

  std::optional<OptionValue> Value() const override {
    if (!getter_) return std::nullopt;
    return OptionValue(getter_());
  }
  bool IsReadOnly() const override { return !setter_; }
  bool SetValue(const OptionValue& value) override {
    if (!setter_ || !std::holds_alternative<T>(value)) return false;
    setter_(std::get<T>(value));
    return true;
  }

 private:
  static constexpr OptionKind KindOf() {
    if constexpr (std::is_same_v<T, bool>) return OptionKind::Bool;
    if constexpr (std::is_same_v<T, int32_t>) return OptionKind::Int;
    if constexpr (std::is_same_v<T, float>) return OptionKind::Float;
    if constexpr (std::is_same_v<T, double>) return OptionKind::Double;
    if constexpr (std::is_same_v<T, std::string>) return OptionKind::Text;
  }
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                    std::is_same_v<T, double> || std::is_same_v<T, std::string>,
                "a debug value row holds bool, int32_t, float, double or std::string");

  std::function<T()> getter_;
  std::function<void(T)> setter_;
};

inline std::shared_ptr<Option> MakeButton(std::string name, std::function<void()> action,
                                          std::string category, int32_t sortPriority) {
  return std::make_shared<ButtonOption>(std::move(name), std::move(action), std::move(category),
                                        sortPriority);
}

// An empty setter makes a read-only row.
template <class T>
std::shared_ptr<Option> MakeValue(std::string name, std::function<T()> getter,
                                  std::function<void(T)> setter, std::string category,
                                  int32_t sortPriority) {
  return std::make_shared<ValueOption<T>>(std::move(name), std::move(getter), std::move(setter),
                                          std::move(category), sortPriority);
}

}  // namespace engine::debug
