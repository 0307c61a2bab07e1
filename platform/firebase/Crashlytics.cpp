#include "platform/firebase/Crashlytics.h"

#include <mutex>

namespace platform::firebase {
namespace {

struct CrashlyticsState {
  std::mutex mutex;
  bool enabled = true;  // the SDK collects until told otherwise
  std::string userId;
  std::vector<bool> values;
};

CrashlyticsState& State() {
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

std::vector<bool> Crashlytics::CollectionValues() {
  std::lock_guard lock(State().mutex);
  return State().values;
}

void Crashlytics::Reset() {
  std::lock_guard lock(State().mutex);
  State().enabled = true;
  State().userId.clear();
  State().values.clear();
}

}  // namespace platform::firebase
