// Starts the Firebase app (dependency check and repair) and sets up crash reports: collection
// follows the player's consent (applied again on every consent change) and the user id is the
// Adjust device id. Reports once through the bridge lifecycle; the start-up chain waits for it.
// Main thread; the SDK's completions are posted to the main thread before they touch state.
#pragma once

#include "framework/bridges/BridgeSupport.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/core/SDKBridge.h"
#include "framework/logging/LogManager.h"
#include "platform/firebase/FirebaseApp.h"

namespace CorvellaGames::Kitsmith {

class CGFirebaseBridge : public SDKBridge<CGFirebaseBridge> {
 public:
  static constexpr const char* kCrashReportTemplateId = "qW4E7tg5K";

  using SDKBridge::Initialize;
  static CGFirebaseBridge& Instance() { return ResettableInstance<CGFirebaseBridge>::Get(); }
  static void ResetForTests() { ResettableInstance<CGFirebaseBridge>::Reset(); }
  static void Init();  // start-up hook after the first scene's objects exist

  CorvellaGames::Utilities::ILog& Logger() override {
    return CorvellaGames::Utilities::LogManager::GetLogger("Firebase Bridge");
  }
  // The default app once the start succeeded; null before.
  platform::firebase::FirebaseApp* FirebaseApp() const { return firebaseApp_; }

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class ResettableInstance<CGFirebaseBridge>;
  CGFirebaseBridge() = default;
  void OnDependencies(const platform::firebase::DependencyCheckResult& result);
  void SetUpCrashReports();
  void ApplyCrashReportConsent();

  platform::firebase::FirebaseApp* firebaseApp_ = nullptr;
  ReportOnce initEvent_{*this};
  Utilities::Connection consentUpdated_;
};

}  // namespace CorvellaGames::Kitsmith
