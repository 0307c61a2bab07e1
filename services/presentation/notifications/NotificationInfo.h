// The records of the notification module: a request as callers describe it (NotificationInfo),
// what the module keeps of each scheduled request (ScheduledNotification) and the analytics
// event a notification carries in its extra data (NotificationEventData). Plain values.
// Times are local wall-clock times (platform::android::LocalSeconds).
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/analytics/AnalyticsParameters.h"
#include "platform/android/AndroidNotificationCenter.h"

namespace CorvellaGames::BellrinModule {

using LocalDateTime = platform::android::LocalSeconds;
using TimeSpan = std::chrono::seconds;

struct NotificationInfo {
  int Id = 0;
  std::string Title;
  std::string SubTitle;  // not used on Android
  std::string Body;
  std::string SmallIcon;
  std::string LargeIcon;
  std::string ExtraData;          // NotificationEventData as JSON, handed back on a tap
  bool ShowInForeground = false;  // not used on Android
  bool OverrideIfExists = false;
  std::optional<LocalDateTime> DeliveryDate;
  std::optional<TimeSpan> DeliveryDelay;
  std::optional<TimeSpan> RepeatInterval;
  bool ShouldAutoCancel = false;

  // now + DeliveryDelay when a delay is set, else DeliveryDate, else the smallest date-time.
  LocalDateTime GetDeliveryDate(LocalDateTime now) const;
};

struct ScheduledNotification {
  int Id = 0;
  bool Repeating = false;
  LocalDateTime DeliveryDate{};
  bool operator==(const ScheduledNotification&) const = default;
};

// {"Name": ..., "Parameters": {...}}; parameter values keep their JSON kinds (integers, floats,
// texts, flags).
struct NotificationEventData {
  std::string Name;
  Kitsmith::Analytics::AnalyticsParameters Parameters;

  std::string ToJson() const;
  // None when the text is not JSON of that shape (message in error).
  static std::optional<NotificationEventData> FromJson(const std::string& text, std::string& error);
};

// The smallest date-time (year 1, midnight), which the time test refuses.
LocalDateTime MinDateTime();
// "M/d/yyyy h:mm:ss AM" as the invariant culture's general format writes it.
std::string FormatGeneral(LocalDateTime time);

}  // namespace CorvellaGames::BellrinModule
