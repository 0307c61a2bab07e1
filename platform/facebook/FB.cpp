/*
 * Keeps the settings, counters and tracking values in one mutex-guarded state, and answers Init
 * from a dedicated SdkThread. Init copies the settings at the call, then the posted answer sets
 * the initialized flag before it runs the completion. The other setters act at once on the
 * caller's thread, and the getters return copies.
 */
#include "platform/facebook/FB.h"

#include <mutex>

#include "platform/callbacks/CallbackThreads.h"
#include "platform/common/SdkThread.h"

namespace platform::facebook {
namespace {

struct FacebookState {
  std::mutex mutex;
  FacebookSettings settings;
  bool initialized = false;
  int initCount = 0;
  int activateCount = 0;
  std::vector<bool> tracking;
  SdkThread thread{"Facebook"};
};

FacebookState& State() {
  // Allocated once and never deleted, so the worker and late callers do not meet a destroyed state
  // at exit.
  static FacebookState* state = new FacebookState();
  return *state;
}

}  // namespace

bool FB::IsInitialized() {
  std::lock_guard lock(State().mutex);
  return State().initialized;
}

void FB::Init(std::function<void()> onInitComplete) {
  FacebookState& s = State();
  bool succeeds;
  int callbacks;
  double delaySeconds;
  {
    std::lock_guard lock(s.mutex);
    ++s.initCount;
    // Copied now, so a later SetSettings does not change an answer already on its way.
    succeeds = s.settings.initSucceeds;
    callbacks = s.settings.callbackCount;
    delaySeconds = s.settings.answerDelaySeconds;
  }
  s.thread.PostAfter(delaySeconds,
                     [onInitComplete = std::move(onInitComplete), succeeds, callbacks] {
                       {
                         // The lock ends before the completion runs; the mutex is not recursive,
                         // and a completion that calls IsInitialized would otherwise deadlock.
                         std::lock_guard lock(State().mutex);
                         State().initialized = succeeds;
                       }
                       // An empty completion or a count of 0 or less gives no callback and no
                       // record, but the initialized flag has been set all the same.
                       for (int i = 0; onInitComplete && i < callbacks; ++i) {
                         CallbackThreads::Record("FB.Init");
                         onInitComplete();
                       }
                     });
}

void FB::ActivateApp() {
  std::lock_guard lock(State().mutex);
  ++State().activateCount;
}

std::string FB::AppId() {
  std::lock_guard lock(State().mutex);
  return State().settings.appId;
}

void FB::Mobile::SetAdvertiserTrackingEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().tracking.push_back(enabled);
}

FacebookSettings FB::Settings() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

void FB::SetSettings(const FacebookSettings& settings) {
  std::lock_guard lock(State().mutex);
  State().settings = settings;
}

int FB::InitCount() {
  std::lock_guard lock(State().mutex);
  return State().initCount;
}

int FB::ActivateCount() {
  std::lock_guard lock(State().mutex);
  return State().activateCount;
}

std::vector<bool> FB::AdvertiserTrackingValues() {
  std::lock_guard lock(State().mutex);
  return State().tracking;
}

void FB::WaitIdle() {
  State().thread.WaitIdle();
}

void FB::Reset() {
  // Waits before locking, because the queued Init answer needs the same mutex to finish.
  WaitIdle();
  std::lock_guard lock(State().mutex);
  FacebookState& s = State();
  s.settings = FacebookSettings{};
  s.initialized = false;
  s.initCount = 0;
  s.activateCount = 0;
  s.tracking.clear();
}

}  // namespace platform::facebook
