// Starts the engine's online-services core (environment "production") and sets the Adjust
// device id as its external user id. Reports once through the bridge lifecycle; nothing else
// uses the services. Main thread; the start's completion is posted to the main thread.
#pragma once

#include "framework/bridges/BridgeSupport.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/core/SDKBridge.h"
#include "framework/logging/LogManager.h"

namespace CorvellaGames::Kitsmith {

class CGServicesBridge : public SDKBridge<CGServicesBridge> {
 public:
  static constexpr const char* kEnvironment = "production";

  using SDKBridge::Initialize;
  static CGServicesBridge& Instance() { return ResettableInstance<CGServicesBridge>::Get(); }
  static void ResetForTests() { ResettableInstance<CGServicesBridge>::Reset(); }
  static void Init();

  CorvellaGames::Utilities::ILog& Logger() override {
    return CorvellaGames::Utilities::LogManager::GetLogger("ServicesBridge");
  }

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class ResettableInstance<CGServicesBridge>;
  CGServicesBridge() = default;
  void OnStarted(const std::string& fault);

  ReportOnce initEvent_{*this};
};

}  // namespace CorvellaGames::Kitsmith
