// Stand-in for Firebase crash reports: the collection switch, the user id and non-fatal
// exception reports (also written to the analytics event log, sdk "Crashlytics").
// Synchronous and thread-safe; records every value set so tests can check the consent applied
// to it.
#pragma once

#include <string>
#include <vector>

namespace platform::firebase {

class Crashlytics {
 public:
  static bool IsCrashlyticsCollectionEnabled();
  static void SetCrashlyticsCollectionEnabled(bool enabled);
  static void SetUserId(const std::string& id);
  static std::string UserId();

  // A non-fatal exception: its kind ("ArgumentException", "ArgumentNullException"), message and,
  // for a null argument, the argument's name.
  struct Report {
    std::string type;
    std::string message;
    std::string argument;
  };
  static void RecordException(const Report& report);
  static std::vector<Report> Reports();

  static std::vector<bool> CollectionValues();  // every value set, in order
  static void Reset();
};

}  // namespace platform::firebase
