// Stand-in for Firebase crash reports: the collection switch and the user id. Synchronous and
// thread-safe; records every value set so tests can check the consent applied to it.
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

  static std::vector<bool> CollectionValues();  // every value set, in order
  static void Reset();
};

}  // namespace platform::firebase
