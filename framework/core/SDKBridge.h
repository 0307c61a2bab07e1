// Base of the bridges that start an outside SDK: SDKBridge<TSDKBridge>. Like Module (one
// Instance, Initialize() once, State, Ready, WhenReady, WhenInitialized, LateInitialized) but
// without a settings asset, and it always needs the network: offline, Initialize() logs "App
// is offline, will initialize again after being online." as an error, fails with NoInternet
// and starts again ("Late") when the device is back online. Main thread.
//
//   class CGAdmostBridge : public SDKBridge<CGAdmostBridge> {
//    public:
//     using SDKBridge::Initialize;
//     ILog& Logger() override { return LogManager::GetLogger("Admost Bridge"); }
//    protected:
//     void Initialize(SetResult setResult) override;
//   };
#pragma once

#include "framework/core/InitializationCore.h"

namespace CorvellaGames::Kitsmith {

template <class TSDKBridge>
class SDKBridge : public InitializationCore {
 public:
  static TSDKBridge& Instance() {
    static TSDKBridge* instance = new TSDKBridge();  // thread-safe lazy; never destroyed
    return *instance;
  }

  void Initialize() override {
    if (!BeginInitialize()) return;
    if (FailWhenOffline(/*logAsError=*/true)) return;
    LogInitializing();
    RunBody([this](SetResult setResult) { Initialize(std::move(setResult)); });
  }

  void WhenInitialized(std::function<void()> callback) {
    WhenInitializedImpl(std::move(callback), {}, /*logWaits=*/false);
  }

 protected:
  SDKBridge() = default;
  virtual void Initialize(SetResult setResult) = 0;
};

}  // namespace CorvellaGames::Kitsmith
