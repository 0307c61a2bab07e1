/*
 * Renders parameter values as text and looks entries up by name with a linear scan, which keeps
 * their order.
 */
#include "framework/analytics/AnalyticsParameters.h"

#include "framework/utilities/CompositeFormat.h"

namespace CorvellaGames::Kitsmith::Analytics {

std::string ToText(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return {};
        else if constexpr (std::is_same_v<T, std::string>)
          return v;
        else
          return Utilities::FormatArg(v).Render({});
      },
      value);
}

void AnalyticsParameters::Set(const std::string& name, AnalyticsValue value) {
  // The initializer list may hold a name twice; Set and Find then both work on the first such
  // entry.
  for (Entry& entry : entries_) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(name, std::move(value));
}

// The pointer leads into the list itself, so a Set that adds an entry can leave it dangling.
const AnalyticsValue* AnalyticsParameters::Find(const std::string& name) const {
  for (const Entry& entry : entries_)
    if (entry.first == name) return &entry.second;
  return nullptr;
}

}  // namespace CorvellaGames::Kitsmith::Analytics
