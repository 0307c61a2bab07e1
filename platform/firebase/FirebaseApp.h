// Stand-in for the Firebase app: the dependency check-and-fix, whose result arrives on the
// Firebase thread like a completed task, and the default app it makes usable. The result can
// be set to any status or to a faulted task (an exception inside the SDK).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::firebase {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavilableMissing,  // the SDK's own spelling
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

// The completed task of the check: a status, or a fault with its message.
struct DependencyCheckResult {
  DependencyStatus status = DependencyStatus::Available;
  bool faulted = false;
  std::string error;
};

struct FirebaseSettings {
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  bool checkFaults = false;
  std::string faultMessage = "Firebase dependency check threw: google-services missing";
  int callbackCount = 1;  // how often the completion is called; a faulty SDK may call twice
  // Game time before the SDK answers (SdkThread::PostAfter); 0: on the next frame.
  double answerDelaySeconds = 0;
};

class FirebaseApp {
 public:
  using CheckDone = std::function<void(DependencyCheckResult)>;

  static void CheckAndFixDependenciesAsync(CheckDone done);
  // The default app once a check reported Available; null before.
  static FirebaseApp* DefaultInstance();
  const std::string& Name() const { return name_; }

  static FirebaseSettings Settings();
  static void SetSettings(const FirebaseSettings& settings);
  static int CheckCount();
  static void WaitIdle();
  static void Reset();

 private:
  std::string name_ = "[DEFAULT]";
};

}  // namespace platform::firebase
