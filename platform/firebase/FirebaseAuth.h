// Stand-in for Firebase Authentication's anonymous sign-in. The first successful sign-in makes
// a user id and keeps it in "firebase-auth-user.txt" in the save folder, so later launches sign
// in as the same user. The answer arrives on the Firebase thread like a completed task; it can
// be set to fail, to be cancelled or never to come. Offline (no reachability) it fails as the
// SDK does. Records how often it was asked. Thread-safe.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::firebase {

struct FirebaseUser {
  std::string userId;
  std::string displayName;  // empty for an anonymous user, as in the SDK
  bool isAnonymous = true;
};

// The completed sign-in task: exactly one of success, fault or cancel.
struct SignInResult {
  bool faulted = false;
  bool cancelled = false;
  std::string error;  // why it faulted
  FirebaseUser user;  // valid when neither faulted nor cancelled
  bool Succeeded() const { return !faulted && !cancelled; }
};

enum class SignInOutcome { Succeed, Fail, Cancel, NeverAnswer };

struct AuthSettings {
  SignInOutcome outcome = SignInOutcome::Succeed;
  std::string failMessage = "An internal error has occurred.";
};

class FirebaseAuth {
 public:
  using SignInDone = std::function<void(SignInResult)>;

  static FirebaseAuth& DefaultInstance();

  // Starts the sign-in; done runs on the Firebase thread (never, with NeverAnswer).
  void SignInAnonymouslyAsync(SignInDone done);
  // The signed-in user of this run, if any.
  std::optional<FirebaseUser> CurrentUser() const;
  void SignOut();

  // The file that keeps the user id (in the persistent data folder).
  static std::string UserFilePath();

  static AuthSettings Settings();
  static void SetSettings(const AuthSettings& settings);
  static int SignInCount();
  static void WaitIdle();
  static void Reset();  // settings, count and the run's user; the kept file stays
};

}  // namespace platform::firebase
