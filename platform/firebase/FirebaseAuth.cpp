/*
 * Answers anonymous sign-ins from the shared Firebase thread, with a user id kept in a text file.
 * The call gathers the settings, the reachability and the file path on the caller's thread; the
 * posted work then picks the outcome and touches the file only on success. The current user lives
 * in memory behind a mutex, so it is empty at launch until a sign-in succeeds, while the file
 * carries the id from run to run.
 */
#include "platform/firebase/FirebaseAuth.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "platform/firebase/FirebaseThread.h"

namespace platform::firebase {
namespace {

struct AuthState {
  std::mutex mutex;
  AuthSettings settings;
  int signInCount = 0;
  std::optional<FirebaseUser> current;
};

AuthState& State() {
  static AuthState* state = new AuthState();
  return *state;
}

// Draws 28 characters from the 62 letters and digits (26 + 26 + 10), hence the inclusive index
// range 0 to 61.
std::string NewUserId() {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::mt19937_64 random(device());
  std::uniform_int_distribution<int> pick(0, 61);
  std::string id;
  for (int i = 0; i < 28; ++i) id += digits[pick(random)];
  return id;
}

// Accepts 1 to 128 letters or digits. The characters are taken as unsigned because isalnum is
// undefined for negative values, which bytes of a damaged file could give.
bool IsValidUserId(const std::string& id) {
  if (id.empty() || id.size() > 128) return false;
  for (unsigned char c : id)
    if (!std::isalnum(c)) return false;
  return true;
}

// The kept id, or a new one written to the file. A damaged file is replaced.
std::string LoadOrCreateUserId(const std::string& path) {
  {
    std::ifstream in(path);
    std::string id;
    if (in && std::getline(in, id) && IsValidUserId(id)) return id;
  }
  std::string id = NewUserId();
  std::error_code ec;
  // The error code overload does not throw; if the folder cannot be made, opening the file below
  // fails and is logged.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::trunc);
  out << id << "\n";
  if (!out) engine::Log::Warning("FirebaseAuth: could not keep the user id in " + path);
  // Returned even if the file could not be opened: the sign-in succeeds, but the next one makes a
  // different id.
  return id;
}

}  // namespace

FirebaseAuth& FirebaseAuth::DefaultInstance() {
  static FirebaseAuth* auth = new FirebaseAuth();
  return *auth;
}

std::string FirebaseAuth::UserFilePath() {
  return engine::Application::PersistentDataPath() + "/firebase-auth-user.txt";
}

void FirebaseAuth::SignInAnonymouslyAsync(SignInDone done) {
  AuthSettings settings;
  {
    std::lock_guard lock(State().mutex);
    ++State().signInCount;
    settings = State().settings;
  }
  // Taken at the call, so losing or regaining the network while the work is queued does not change
  // the answer.
  const bool offline =
      engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable;
  // The save folder is read here, on the caller's thread, as the app's folder may change later.
  const std::string keptPath = UserFilePath();
  FirebaseThread().Post([done = std::move(done), settings, offline, keptPath] {
    // Tested first, so it holds offline as well. The work itself ends here, so WaitIdle still
    // returns although no answer came.
    if (settings.outcome == SignInOutcome::NeverAnswer) return;
    SignInResult result;
    // Being offline outranks a configured Fail, Cancel or Succeed.
    if (offline) {
      result.faulted = true;
      result.error =
          "A network error (such as timeout, interrupted connection or unreachable "
          "host) has occurred.";
    } else if (settings.outcome == SignInOutcome::Fail) {
      result.faulted = true;
      result.error = settings.failMessage;
    } else if (settings.outcome == SignInOutcome::Cancel) {
      result.cancelled = true;
    } else {
      result.user.userId = LoadOrCreateUserId(keptPath);
      // Locked after the file work and released at the end of this branch, so the completion may
      // call CurrentUser. A failed or cancelled sign-in leaves an earlier user in place.
      std::lock_guard lock(State().mutex);
      State().current = result.user;
    }
    if (done) done(result);
  });
}

std::optional<FirebaseUser> FirebaseAuth::CurrentUser() const {
  std::lock_guard lock(State().mutex);
  return State().current;
}

void FirebaseAuth::SignOut() {
  std::lock_guard lock(State().mutex);
  // The file is untouched, so signing in again gives the same id.
  State().current.reset();
}

AuthSettings FirebaseAuth::Settings() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

void FirebaseAuth::SetSettings(const AuthSettings& settings) {
  std::lock_guard lock(State().mutex);
  State().settings = settings;
}

int FirebaseAuth::SignInCount() {
  std::lock_guard lock(State().mutex);
  return State().signInCount;
}

void FirebaseAuth::WaitIdle() {
  FirebaseThread().WaitIdle();
}

void FirebaseAuth::Reset() {
  // Waits first, since a queued sign-in needs the mutex and would otherwise set the user again
  // after the reset.
  WaitIdle();
  std::lock_guard lock(State().mutex);
  State().settings = {};
  State().signInCount = 0;
  State().current.reset();
}

}  // namespace platform::firebase
