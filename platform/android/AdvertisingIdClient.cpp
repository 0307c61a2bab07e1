/*
 * Answers advertising-id lookups from one mutex-guarded state that the setters change. A lookup is
 * counted first, then refused on the main thread, for a null context or for a configured failure,
 * in that order, before it gives an id. What the setters store holds for later lookups until Reset
 * restores the defaults.
 */
#include "platform/android/AdvertisingIdClient.h"

#include <mutex>

#include "engine/MainThread.h"

namespace platform::android {
namespace {

constexpr const char* kDefaultId = "38400000-8cf0-11bd-b23e-10b96e40000d";

struct ClientState {
  std::mutex mutex;
  std::string id = kDefaultId;
  bool limitAdTracking = false;
  std::optional<std::string> failure;
  AdvertisingIdClient::Record record;
};

ClientState& State() {
  static ClientState* state = new ClientState();
  return *state;
}

}  // namespace

AdvertisingIdClient::Info AdvertisingIdClient::GetAdvertisingIdInfo(const JavaObject& context) {
  ClientState& s = State();
  std::lock_guard lock(s.mutex);
  // Counted before the checks, so lookups that throw are in the record too.
  ++s.record.calls;
  if (engine::MainThread::IsMainThread()) {
    ++s.record.mainThreadCalls;
    throw JavaException(
        "java.lang.IllegalStateException: Calling this from your main thread can lead to "
        "deadlock");
  }
  if (!context) throw JavaException("java.lang.NullPointerException: context is null");
  if (s.failure) throw JavaException(*s.failure);
  // Built under the lock, so the id and the flag belong to the same SetId call.
  return Info(s.id, s.limitAdTracking);
}

void AdvertisingIdClient::SetId(std::string id, bool limitAdTracking) {
  std::lock_guard lock(State().mutex);
  State().id = std::move(id);
  State().limitAdTracking = limitAdTracking;
}

void AdvertisingIdClient::SetFailure(std::optional<std::string> javaExceptionText) {
  std::lock_guard lock(State().mutex);
  State().failure = std::move(javaExceptionText);
}

AdvertisingIdClient::Record AdvertisingIdClient::Calls() {
  std::lock_guard lock(State().mutex);
  return State().record;
}

void AdvertisingIdClient::Reset() {
  std::lock_guard lock(State().mutex);
  State().id = kDefaultId;
  State().limitAdTracking = false;
  State().failure.reset();
  State().record = {};
}

}  // namespace platform::android
