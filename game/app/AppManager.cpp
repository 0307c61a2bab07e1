/*
 * Keeps the settings store, the network state and the anonymous sign-in. A sign-in sends its
 * request, then a coroutine polls a flag until the answer or the time limit comes. The answer
 * crosses from Firebase's thread to the main thread through the dispatcher, and an attempt number
 * ties it to its request. Both the coroutine and the callback hold a handle and test it, because
 * the object may be gone by then.
 */
#include "game/app/AppManager.h"

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "framework/utilities/MainThreadDispatcher.h"
#include "game/app/Utilities.h"

namespace {
// The store lives outside the AppManager object, which lets Config() be static; it is null until
// Initialize fills it.
std::unique_ptr<CorvellaGames::VaultyModule::VaultyPersistentPath>& ConfigStore() {
  static std::unique_ptr<CorvellaGames::VaultyModule::VaultyPersistentPath> store;
  return store;
}
}  // namespace

void AppManager::Initialize() {
  SJ_MAIN_THREAD_ONLY("AppManager::Initialize");
  Utilities::Print(this, "Application manager initialized");
  // A second call would destroy the earlier store, leaving pointers already taken from Config()
  // dangling.
  ConfigStore() = CorvellaGames::VaultyModule::Vaulty::PersistentPath(kStoreId, &OnVaultyError,
                                                                      /*autosave=*/true);
}

CorvellaGames::VaultyModule::VaultyPersistentPath* AppManager::Config() {
  return ConfigStore().get();
}

void AppManager::OnVaultyError(CorvellaGames::VaultyModule::VaultyError error) {
  engine::Log::Plain(std::string("AppSettings store error: ") +
                     CorvellaGames::VaultyModule::VaultyErrorName(error));
}

void AppManager::Start() {
  // The first check comes only after the 2 s delay; until then a sign-in goes by the initial
  // ONLINE, unless SetState changed it.
  InvokeRepeating([this] { CheckNetworkState(); }, kNetworkCheckSeconds, kNetworkCheckSeconds);
}

void AppManager::OnDestroy() {
  signInPending_.Finish();
  SceneSingleton::OnDestroy();
}

bool AppManager::IsHaveInternetConnection() {
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

void AppManager::CheckNetworkState() {
  state_ = IsHaveInternetConnection() ? AppState::ONLINE : AppState::OFFLINE;
}

engine::Routine AppManager::C_AuthenticateUser() {
  return AuthenticateUser(engine::Handle<AppManager>(this));
}

// Static with a handle by value, so the coroutine can notice after each wait that the object is
// gone.
engine::Routine AppManager::AuthenticateUser(engine::Handle<AppManager> self) {
  if (!self) co_return;
  if (self->state_ != AppState::ONLINE) {
    co_await engine::NextFrame{};
    co_return;
  }
  self->SigninAnonymouslyAsync();
  // Read after the call above, which has just raised the counter, so it names this request.
  const uint64_t attempt = self->signInAttempt_;
  const double startedAt = engine::Time::RealtimeSinceStartupAsDouble();
  // The handle is tested first on every pass, before any member is read.
  while (self && !self->signInAnswered_ &&
         engine::Time::RealtimeSinceStartupAsDouble() - startedAt < kSignInWaitSeconds)
    co_await engine::WaitForSecondsRealtime{0.001f};
  if (!self) co_return;
  // If attempt 2 began while attempt 1 was waiting, the numbers differ and attempt 1 must not
  // finish the newer operation or set OFFLINE.
  if (!self->signInAnswered_ && self->signInAttempt_ == attempt) {
    self->signInPending_.Finish();
    self->state_ = AppState::OFFLINE;
    Utilities::Print(self.Get(),
                     "Firebase Authentication not reached: no answer to the "
                     "anonymous sign-in within 7 seconds; playing offline");
  }
  co_await engine::NextFrame{};
}

void AppManager::SigninAnonymouslyAsync() {
  Utilities::Print(this, "Attempting to sign anonymously...");
  const uint64_t attempt = ++signInAttempt_;
  signInAnswered_ = false;
  signInPending_ = engine::OutsideOperation::Begin("firebase.auth.signInAnonymously");
  engine::Handle<AppManager> self(this);
  platform::firebase::FirebaseAuth::DefaultInstance().SignInAnonymouslyAsync(
      [self, attempt](platform::firebase::SignInResult result) {
        // This runs on Firebase's thread, so it only passes the result on; the handle is resolved
        // later, on the main thread.
        CorvellaGames::Kitsmith::Utilities::MainThreadDispatcher::Enqueue(
            [self, attempt, result = std::move(result)] {
              if (AppManager* manager = self.Get()) manager->HandleSignInWithUser(result, attempt);
            });
      });
}

void AppManager::HandleSignInWithUser(const platform::firebase::SignInResult& result,
                                      uint64_t attempt) {
  if (attempt != signInAttempt_ || signInAnswered_) return;  // a late answer to a given-up wait
  // Set for cancelled and failed answers too, which ends the polling wait at once.
  signInAnswered_ = true;
  signInPending_.Finish();
  if (result.cancelled) {
    Utilities::Print(this, "Firebase Authentication: the anonymous sign-in was cancelled");
    return;
  }
  if (result.faulted) {
    Utilities::Print(this, "Firebase Authentication not reached: anonymous sign-in failed (" +
                               result.error + ")");
    return;
  }
  isSigned_ = true;
  userId_ = result.user.userId;
  Utilities::Print(this, result.user.displayName + " signed in");
}
