// Starts the Admost SDK once consent is known: its configuration from "Config/AdmostConfig",
// the consent and regulation flags, then hands it the Adjust device id. Reports once through
// the bridge lifecycle (offline: NoInternet, started again when the network returns).
// Main thread; the SDK's callbacks are posted to the main thread before they touch state.
#pragma once

#include <memory>

#include "framework/bridges/AdmostConfig.h"
#include "framework/bridges/BridgeSupport.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/core/SDKBridge.h"
#include "framework/logging/LogManager.h"

namespace CorvellaGames::Kitsmith {

class CGAdmostBridge : public SDKBridge<CGAdmostBridge> {
 public:
  static constexpr const char* ADMOST_TEMPLATE_ID = "Sc6dGLkk0-qsbU";
  static inline bool IsChildApp = false;  // nothing sets it

  using SDKBridge::Initialize;
  static CGAdmostBridge& Instance() { return ResettableInstance<CGAdmostBridge>::Get(); }
  static void ResetForTests() { ResettableInstance<CGAdmostBridge>::Reset(); }
  static void Inject();  // start-up hook after the first scene's objects exist

  CorvellaGames::Utilities::ILog& Logger() override {
    return CorvellaGames::Utilities::LogManager::GetLogger("Admost Bridge");
  }

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class ResettableInstance<CGAdmostBridge>;
  CGAdmostBridge() = default;
  void StartSdk();
  void OnInitialized(bool success, const std::string& error);

  ReportOnce initEvent_{*this};
  std::unique_ptr<AdmostConfig> admostConfig_;
};

}  // namespace CorvellaGames::Kitsmith
