/*
 * Simulates the dependency check and owns the worker thread that the other Firebase classes here
 * also answer on. A check copies the settings, waits out the delay through PostAfter, then updates
 * the availability flag and runs the completion. DefaultInstance reads that flag, so its answer
 * follows the latest check to finish.
 */
#include "platform/firebase/FirebaseApp.h"

#include <memory>
#include <mutex>

#include "platform/callbacks/CallbackThreads.h"
#include "platform/firebase/FirebaseThread.h"

namespace platform::firebase {
namespace {

struct AppState {
  std::mutex mutex;
  FirebaseSettings settings;
  int checkCount = 0;
  bool available = false;
};

AppState& State() {
  static AppState* state = new AppState();
  return *state;
}

}  // namespace

SdkThread& FirebaseThread() {
  // Created on first use and never deleted. One shared thread means answers from the app, sign-in
  // and remote config run in a single order, one after another.
  static SdkThread* thread = new SdkThread("Firebase");
  return *thread;
}

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavilableMissing:
      return "UnavilableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // A value outside the enum is named like the catch-all status.
  return "UnavailableOther";
}

void FirebaseApp::CheckAndFixDependenciesAsync(CheckDone done) {
  AppState& s = State();
  FirebaseSettings settings;
  {
    std::lock_guard lock(s.mutex);
    ++s.checkCount;
    // The answer works from this copy, so settings changed while it is pending do not affect it.
    settings = s.settings;
  }
  FirebaseThread().PostAfter(settings.answerDelaySeconds, [done = std::move(done), settings] {
    DependencyCheckResult result;
    result.status = settings.dependencyStatus;
    result.faulted = settings.checkFaults;
    if (result.faulted) result.error = settings.faultMessage;
    {
      std::lock_guard lock(State().mutex);
      // Set before the completion runs, so the completion can already use DefaultInstance. A fault
      // counts as unavailable even when the configured status is Available, and a later failed
      // check takes the app away again.
      State().available = !result.faulted && result.status == DependencyStatus::Available;
    }
    // With a count of 2 the same result is delivered twice; with 0, or an empty completion, the
    // flag changes silently.
    for (int i = 0; done && i < settings.callbackCount; ++i) {
      CallbackThreads::Record("FirebaseApp.CheckAndFixDependenciesAsync");
      done(result);
    }
  });
}

FirebaseApp* FirebaseApp::DefaultInstance() {
  // One object for the whole run, so a pointer obtained earlier stays valid even after the flag
  // goes back to false.
  static FirebaseApp app;
  std::lock_guard lock(State().mutex);
  return State().available ? &app : nullptr;
}

FirebaseSettings FirebaseApp::Settings() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

void FirebaseApp::SetSettings(const FirebaseSettings& settings) {
  std::lock_guard lock(State().mutex);
  State().settings = settings;
}

int FirebaseApp::CheckCount() {
  std::lock_guard lock(State().mutex);
  return State().checkCount;
}

void FirebaseApp::WaitIdle() {
  FirebaseThread().WaitIdle();
}

void FirebaseApp::Reset() {
  // Must come before the lock, as the queued check takes the same mutex. It waits for everything
  // queued on the shared thread, sign-ins included.
  WaitIdle();
  std::lock_guard lock(State().mutex);
  State().settings = FirebaseSettings{};
  State().checkCount = 0;
  State().available = false;
}

}  // namespace platform::firebase
