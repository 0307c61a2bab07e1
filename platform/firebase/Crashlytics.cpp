/*
 * Holds the collection switch, user id and exception reports in one mutex-guarded state, and
 * forwards each report to the analytics event log. Everything happens on the caller's thread
 * before the call returns, and the getters hand out copies.
 */
#include "platform/firebase/Crashlytics.h"

#include <mutex>

#include "platform/analytics/AnalyticsEventLog.h"

namespace platform::firebase {
namespace {

struct CrashlyticsState {
  std::mutex mutex;
  bool enabled = true;  // the SDK collects until told otherwise
  std::string userId;
  std::vector<bool> values;
  std::vector<Crashlytics::Report> reports;
};

CrashlyticsState& State() {
  // Never deleted, so an exception reported during static destruction still finds its state.
  static CrashlyticsState* state = new CrashlyticsState();
  return *state;
}

}  // namespace

bool Crashlytics::IsCrashlyticsCollectionEnabled() {
  std::lock_guard lock(State().mutex);
  return State().enabled;
}

void Crashlytics::SetCrashlyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().enabled = enabled;
  // Repeated values are appended too: setting true, true, false leaves three entries, while
  // enabled holds the last one.
  State().values.push_back(enabled);
}

void Crashlytics::SetUserId(const std::string& id) {
  std::lock_guard lock(State().mutex);
  State().userId = id;
}

std::string Crashlytics::UserId() {
  std::lock_guard lock(State().mutex);
  return State().userId;
}

void Crashlytics::RecordException(const Report& report) {
  {
    // The lock covers just the list, so the log is written without holding it. The report is kept
    // and logged whatever the collection switch says.
    std::lock_guard lock(State().mutex);
    State().reports.push_back(report);
  }
  nlohmann::json fields = {{"type", report.type}, {"message", report.message}};
  // The key is left out of the log entry, not written as an empty string, when there is no
  // argument name.
  if (!report.argument.empty()) fields["argument"] = report.argument;
  platform::analytics::AnalyticsEventLog::Write("Crashlytics", "RecordException", fields);
}

std::vector<Crashlytics::Report> Crashlytics::Reports() {
  std::lock_guard lock(State().mutex);
  return State().reports;
}

std::vector<bool> Crashlytics::CollectionValues() {
  std::lock_guard lock(State().mutex);
  return State().values;
}

void Crashlytics::Reset() {
  std::lock_guard lock(State().mutex);
  State().enabled = true;
  State().userId.clear();
  State().values.clear();
  State().reports.clear();
}

}  // namespace platform::firebase
