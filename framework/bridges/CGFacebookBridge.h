// Starts the Facebook SDK once consent is known, activates the app and applies the player's
// consent to advertiser tracking, again on every consent change for the rest of the run.
// Reports once through the bridge lifecycle. Main thread; the SDK's start callback is posted to
// the main thread before it touches state.
#pragma once

#include <optional>

#include "framework/bridges/BridgeSupport.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/core/SDKBridge.h"
#include "framework/logging/LogManager.h"

namespace CorvellaGames::Kitsmith {

class CGFacebookBridge : public SDKBridge<CGFacebookBridge> {
 public:
  static constexpr const char* kTemplateId = "zih2LTZ_z";

  using SDKBridge::Initialize;
  static CGFacebookBridge& Instance() { return ResettableInstance<CGFacebookBridge>::Get(); }
  static void ResetForTests() { ResettableInstance<CGFacebookBridge>::Reset(); }
  static void Inject();

  CorvellaGames::Utilities::ILog& Logger() override {
    return CorvellaGames::Utilities::LogManager::GetLogger("Facebook Bridge");
  }
  // The last consent answer taken over (none until a Yes or No arrived).
  std::optional<bool> Consent() const { return consent_; }

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class ResettableInstance<CGFacebookBridge>;
  CGFacebookBridge() = default;
  void StartSdk();
  void ApplyConsent();
  void Finish(bool initialized);

  std::optional<bool> consent_;
  ReportOnce initEvent_{*this};
  Utilities::Connection consentUpdated_;
};

}  // namespace CorvellaGames::Kitsmith
