// Stand-in for Firebase Analytics: events with typed parameters, the user id, user
// properties, the consent settings and the collection switch. Synchronous (the real calls are
// fire and forget); each call is written to the analytics event log (sdk "Firebase"). Can be
// told to throw from LogEvent, as the real SDK may. Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform::firebase {

struct Parameter {
  std::string name;
  std::variant<int64_t, double, std::string> value;
};

enum class ConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Denied, Granted };

struct FirebaseAnalyticsSettings {
  bool throwOnLogEvent = false;  // LogEvent throws std::runtime_error
};

class FirebaseAnalytics {
 public:
  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
  static void SetUserId(const std::string& id);
  static void SetUserProperty(const std::string& name, const std::string& value);
  // Entries in the order given.
  static void SetConsent(const std::vector<std::pair<ConsentType, ConsentStatus>>& consent);
  static void SetAnalyticsCollectionEnabled(bool enabled);

  static bool CollectionEnabled();  // the SDK collects until told otherwise
  static std::string UserId();
  static std::map<std::string, std::string> UserProperties();

  static FirebaseAnalyticsSettings Settings();
  static void SetSettings(const FirebaseAnalyticsSettings& settings);
  static void Reset();
};

const char* ConsentTypeName(ConsentType type);

}  // namespace platform::firebase
