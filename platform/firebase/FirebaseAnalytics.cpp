/*
 * Turns each analytics call into a JSON entry for the shared event log, and remembers the user id,
 * the user properties and the collection switch for later reading. Setters change the state under
 * the mutex first, release it, and then write the log entry. Events and consent are not stored
 * here, so the log is their sole record. The collection switch is likewise just recorded: it does
 * not hold back any log entry.
 */
#include "platform/firebase/FirebaseAnalytics.h"

#include <mutex>
#include <stdexcept>

#include "platform/analytics/AnalyticsEventLog.h"

namespace platform::firebase {
namespace {

using platform::analytics::AnalyticsEventLog;

struct AnalyticsState {
  std::mutex mutex;
  FirebaseAnalyticsSettings settings;
  bool collection = true;
  std::string userId;
  std::map<std::string, std::string> properties;
};

AnalyticsState& State() {
  static AnalyticsState* state = new AnalyticsState();
  return *state;
}

}  // namespace

const char* ConsentTypeName(ConsentType type) {
  switch (type) {
    case ConsentType::AnalyticsStorage:
      return "AnalyticsStorage";
    case ConsentType::AdStorage:
      return "AdStorage";
    case ConsentType::AdUserData:
      return "AdUserData";
    case ConsentType::AdPersonalization:
      return "AdPersonalization";
  }
  // Reached for a value outside the enum, such as one cast from an integer; the name is then
  // empty, not null.
  return "";
}

void FirebaseAnalytics::LogEvent(const std::string& name,
                                 const std::vector<Parameter>& parameters) {
  // Thrown before anything is built or written, so a failed event leaves no log entry. Settings
  // takes the lock itself and returns a copy.
  if (Settings().throwOnLogEvent) throw std::runtime_error("Firebase Analytics is not available");
  // Starts as an empty object, so an event without parameters is logged with {} and not with null.
  nlohmann::json params = nlohmann::json::object();
  for (const Parameter& p : parameters)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  AnalyticsEventLog::Write("Firebase", "LogEvent", {{"name", name}, {"parameters", params}});
}

void FirebaseAnalytics::SetUserId(const std::string& id) {
  {
    std::lock_guard lock(State().mutex);
    State().userId = id;
  }
  AnalyticsEventLog::Write("Firebase", "SetUserId", {{"id", id}});
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  {
    std::lock_guard lock(State().mutex);
    // Overwrites an earlier value of the same name; the log still shows both calls.
    State().properties[name] = value;
  }
  AnalyticsEventLog::Write("Firebase", "SetUserProperty", {{"name", name}, {"value", value}});
}

void FirebaseAnalytics::SetConsent(
    const std::vector<std::pair<ConsentType, ConsentStatus>>& consent) {
  nlohmann::json entries = nlohmann::json::array();
  // An array of pairs keeps the given order and any repeated type, which an object keyed by type
  // would lose. Denying ad storage gives the entry ["AdStorage","Denied"].
  for (const auto& [type, status] : consent)
    entries.push_back(
        {ConsentTypeName(type), status == ConsentStatus::Granted ? "Granted" : "Denied"});
  AnalyticsEventLog::Write("Firebase", "SetConsent", {{"consent", entries}});
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  {
    std::lock_guard lock(State().mutex);
    State().collection = enabled;
  }
  AnalyticsEventLog::Write("Firebase", "SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

bool FirebaseAnalytics::CollectionEnabled() {
  std::lock_guard lock(State().mutex);
  return State().collection;
}

std::string FirebaseAnalytics::UserId() {
  std::lock_guard lock(State().mutex);
  return State().userId;
}

std::map<std::string, std::string> FirebaseAnalytics::UserProperties() {
  std::lock_guard lock(State().mutex);
  return State().properties;
}

FirebaseAnalyticsSettings FirebaseAnalytics::Settings() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

void FirebaseAnalytics::SetSettings(const FirebaseAnalyticsSettings& settings) {
  std::lock_guard lock(State().mutex);
  State().settings = settings;
}

void FirebaseAnalytics::Reset() {
  std::lock_guard lock(State().mutex);
  // Restores the settings and state to their starting values; entries already in the event log
  // stay.
  State().settings = {};
  State().collection = true;
  State().userId.clear();
  State().properties.clear();
}

}  // namespace platform::firebase
