// Base of every SDK module: Module<TModule, TModuleConfig, TModuleDebugger>. One instance per
// module type (Instance, made on first use from any thread, never destroyed); the settings
// asset "Config/" + TModuleConfig's name (Config); Initialize() runs once and ends in a state
// and a FailureReason; WhenReady / WhenInitialized let others wait.
//
//   class Hoardly : public Module<Hoardly, HoardlyConfig, HoardlyDebugger> {
//    public:
//     using Module::Initialize;  // keep Initialize() visible beside the body below
//     CorvellaGames::Utilities::ILog& Logger() override {
//       return CorvellaGames::Utilities::LogManager::GetLogger("Hoardly");
//     }
//    protected:
//     void Initialize(SetResult setResult) override { ...; setResult(Initialized); }
//   };
//
// Initialize(): only from NotInitialized (else the error "Initialization already started or
// done!"); no asset fails with InvalidConfig, Enabled false with Disabled, InternetRequired while
// offline with NoInternet (a warning; the module starts again by itself, "Late", when the
// device is back online); otherwise "Initializing..." and the body. Main thread, like the
// body's setResult.
#pragma once

#include <atomic>
#include <memory>

#include "framework/core/CGUtility.h"
#include "framework/core/InitializationCore.h"
#include "framework/core/ModuleConfig.h"

namespace CorvellaGames::Kitsmith {

template <class TModule, class TModuleConfig, class TModuleDebugger>
class Module : public InitializationCore {
 public:
  static TModule& Instance() {
    static TModule* instance = new TModule();  // thread-safe lazy; never destroyed
    return *instance;
  }

  // The settings asset, loaded on the first read that finds it and kept; null while missing.
  static TModuleConfig* Config() {
    TModuleConfig* config = config_.load(std::memory_order_acquire);
    if (config) return config;
    std::unique_ptr<TModuleConfig> loaded = CGUtility::LoadConfig<TModuleConfig>();
    if (!loaded) return nullptr;
    TModuleConfig* expected = nullptr;
    if (config_.compare_exchange_strong(expected, loaded.get())) return loaded.release();
    return expected;  // another thread stored one first
  }

  // The module's debug page.
  static TModuleDebugger& ModuleDebugger() { return TModuleDebugger::Instance(); }
  // Builds the debug page 5 s from now (when the console runs then).
  void InitializeDebugger() { ModuleDebugger().Initialize(); }

  void Initialize() override {
    if (!BeginInitialize()) return;
    TModuleConfig* config = Config();
    if (!config) {
      SetFailureReason(Kitsmith::FailureReason::InvalidConfig);
      SetState(InitializationResult::FailedToInitialize);
      return;
    }
    if (!config->Enabled()) {
      SetFailureReason(Kitsmith::FailureReason::Disabled);
      SetState(InitializationResult::FailedToInitialize);
      return;
    }
    if (config->InternetRequired() && FailWhenOffline(/*logAsError=*/false)) return;
    LogInitializing();
    RunBody([this](SetResult setResult) { Initialize(std::move(setResult)); });
  }

  // Calls back when the state is Initialized: at once, or at the first later change after
  // which it is (a failure in between keeps it waiting).
  void WhenInitialized(std::function<void()> callback) {
    WhenInitializedImpl(std::move(callback), {}, /*logWaits=*/false);
  }

 protected:
  Module() = default;
  // The module's own start; reports through setResult.
  virtual void Initialize(SetResult setResult) = 0;

 private:
  static inline std::atomic<TModuleConfig*> config_{nullptr};
};

}  // namespace CorvellaGames::Kitsmith
