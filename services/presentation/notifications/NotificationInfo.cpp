/*
 * Works out when a request is due, formats times for log lines, and turns a notification's
 * analytics event into JSON and back. The two JSON methods mirror each other, so the kinds of the
 * parameter values survive the round trip.
 */
#include "services/presentation/notifications/NotificationInfo.h"

#include <nlohmann/json.hpp>

namespace CorvellaGames::BellrinModule {

using namespace std::chrono;

LocalDateTime MinDateTime() {
  return sys_days{year{1} / January / 1};
}

LocalDateTime NotificationInfo::GetDeliveryDate(LocalDateTime now) const {
  // Both can be set, since the concrete builder keeps one request across its two delivery calls.
  // The delay then wins: at 10:00 a two-hour delay gives 12:00, whatever DeliveryDate holds.
  if (DeliveryDelay) return now + *DeliveryDelay;
  if (DeliveryDate) return *DeliveryDate;
  return MinDateTime();
}

std::string FormatGeneral(LocalDateTime time) {
  // floor rounds down even before 1970, so the time of day left over is not negative for early
  // dates such as MinDateTime.
  const sys_days day = floor<days>(time);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> hms{time - day};
  int hour = static_cast<int>(hms.hours().count());
  const char* half = hour < 12 ? "AM" : "PM";
  // Hours 0 and 12 both print as 12: 00:05 gives 12:05:00 AM, 12:05 gives 12:05:00 PM and 13:05
  // gives 1:05:00 PM.
  hour %= 12;
  if (hour == 0) hour = 12;
  char text[64];
  std::snprintf(text, sizeof text, "%u/%u/%d %d:%02d:%02d %s", unsigned(ymd.month()),
                unsigned(ymd.day()), int(ymd.year()), hour, int(hms.minutes().count()),
                int(hms.seconds().count()), half);
  return text;
}

std::string NotificationEventData::ToJson() const {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const auto& [name, value] : Parameters)
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::monostate>)
            parameters[name] = nullptr;
          else
            parameters[name] = v;
        },
        value);
  nlohmann::ordered_json j;
  j["Name"] = Name;
  j["Parameters"] = parameters;
  return j.dump();
}

std::optional<NotificationEventData> NotificationEventData::FromJson(const std::string& text,
                                                                     std::string& error) {
  try {
    // Text that is not JSON throws here and ends as nullopt with the message in error. Valid JSON
    // with a missing or wrongly typed Name or Parameters does not fail; that field just stays
    // empty.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
    NotificationEventData data;
    if (j.contains("Name") && j["Name"].is_string()) data.Name = j["Name"].get<std::string>();
    if (j.contains("Parameters") && j["Parameters"].is_object()) {
      for (const auto& [name, value] : j["Parameters"].items()) {
        if (value.is_number_integer())
          data.Parameters.Set(name, static_cast<int32_t>(value.get<int64_t>()));
        else if (value.is_number_float())
          data.Parameters.Set(name, value.get<double>());
        else if (value.is_string())
          data.Parameters.Set(name, value.get<std::string>());
        else if (value.is_boolean())
          data.Parameters.Set(name, value.get<bool>());
        else
          data.Parameters.Set(name, std::monostate{});
      }
    }
    return data;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace CorvellaGames::BellrinModule
