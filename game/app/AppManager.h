// The game's application object (a scene singleton kept across the scene load): the
// file-backed settings store "AppSettings", the anonymous sign-in through Firebase
// Authentication and a coarse network state that the sign-in consults, refreshed every 2 s.
// Main thread: the sign-in's answer arrives on the Firebase thread and is posted back.
#pragma once

#include <memory>
#include <string>

#include "engine/async/OutsideOperation.h"
#include "engine/routine/Routine.h"
#include "framework/vaulty/VaultyPersistentPath.h"
#include "game/app/SceneSingleton.h"
#include "platform/firebase/FirebaseAuth.h"

enum class AppState { OFFLINE = 0, ONLINE = 1 };

class AppManager : public SceneSingleton<AppManager> {
 public:
  static constexpr const char* kStoreId = "AppSettings";
  // How long the sign-in may take, in seconds of real time, before the game plays offline.
  static constexpr double kSignInWaitSeconds = 7.0;
  static constexpr float kNetworkCheckSeconds = 2.0f;

  // Opens the "AppSettings" store ("<persistent data folder>/AppSettings.vaulty", saved on
  // every set). Called once a run by the start-up.
  void Initialize();
  // The store, or null before Initialize.
  static CorvellaGames::VaultyModule::VaultyPersistentPath* Config();

  // Signs in anonymously when ONLINE and waits for the answer for at most kSignInWaitSeconds
  // of real time; no answer by then sets OFFLINE. A failed or cancelled sign-in ends the wait
  // at once and leaves the state as it was.
  engine::Routine C_AuthenticateUser();

  AppState State() const { return state_; }
  void SetState(AppState state) { state_ = state; }
  // True once a sign-in has succeeded (a failed or cancelled one is not a sign-in).
  bool IsSigned() const { return isSigned_; }
  const std::string& UserId() const { return userId_; }

  // ONLINE when the engine reports any reachability, else OFFLINE.
  void CheckNetworkState();
  static bool IsHaveInternetConnection();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Routine AuthenticateUser(engine::Handle<AppManager> self);
  void SigninAnonymouslyAsync();
  void HandleSignInWithUser(const platform::firebase::SignInResult& result, uint64_t attempt);
  static void OnVaultyError(CorvellaGames::VaultyModule::VaultyError error);

  AppState state_ = AppState::ONLINE;
  bool isSigned_ = false;
  bool signInAnswered_ = false;  // the current attempt has its answer
  uint64_t signInAttempt_ = 0;
  std::string userId_;
  engine::OutsideOperation signInPending_;
};
