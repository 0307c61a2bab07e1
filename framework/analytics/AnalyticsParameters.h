// The parameters of one analytics event: an ordered list of names and values of the kinds the
// back ends know how to send (text, integers, floats, a flag, or nothing). Kept in the order
// given; Set replaces a same-named entry in place. A plain value type, safe to copy anywhere.
// It lives in the framework so that modules below analytics (notifications) can build events.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace CorvellaGames::Kitsmith::Analytics {

// std::monostate is an absent value.
using AnalyticsValue = std::variant<std::monostate, std::string, int32_t, int64_t, uint32_t,
                                    uint64_t, float, double, bool>;

// The value in the text form the SDK logs and measures: integers in digits, floats in the
// shortest round-trip form, flags "True"/"False", an absent value empty.
std::string ToText(const AnalyticsValue& value);

class AnalyticsParameters {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsParameters() = default;
  AnalyticsParameters(std::initializer_list<Entry> entries) : entries_(entries) {}

  // Adds the entry, or replaces the value of the entry of that name where it stands.
  void Set(const std::string& name, AnalyticsValue value);
  const AnalyticsValue* Find(const std::string& name) const;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const AnalyticsParameters&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace CorvellaGames::Kitsmith::Analytics
