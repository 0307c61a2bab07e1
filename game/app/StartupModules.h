// The SDK modules that the start-up chain starts and waits for, as one table of entries (start
// and readiness), so the chain reads the same whatever each module is. An entry for a module
// this build does not carry yet is "not built": starting it logs one line, and it reports at
// once as failed, so the chain goes on. Tests give the chain entries of their own.
#pragma once

#include <functional>
#include <string>

#include "framework/core/InitializationResult.h"
#include "framework/utilities/Callback.h"

struct StartupModule {
  using Ready =
      CorvellaGames::Kitsmith::Utilities::Callback<CorvellaGames::Kitsmith::InitializationResult>;

  std::string name;
  std::function<void()> initialize;      // Initialize(): starts the module once
  std::function<void(Ready)> whenReady;  // calls back once it has reported
  bool built = true;
  // Why the module failed ("NoInternet", ...); empty when unknown.
  std::function<std::string()> failureReason;

  // An entry over a module type of the framework's bases (Instance, Initialize, WhenReady).
  template <class M>
  static StartupModule Of(std::string name) {
    return {std::move(name), [] { M::Instance().Initialize(); },
            [](Ready ready) { M::Instance().WhenReady(std::move(ready)); }, true,
            [] {
              return std::string(CorvellaGames::Kitsmith::ToString(M::Instance().FailureReason()));
            }};
  }
  // A module missing from this build: reports FailedToInitialize at once.
  static StartupModule NotBuilt(std::string name);
};

struct StartupModules {
  StartupModule privacyPolicy;
  StartupModule consent;
  StartupModule firebaseBridge;
  StartupModule hoardly;
  StartupModule tunara;
  StartupModule bellrin;
  StartupModule odeeo;  // the audio-ad glue
  StartupModule tracely;
  StartupModule adlumen;
  std::function<void()> startPromoter;  // cross-promotion

  // The modules as this build carries them.
  static StartupModules FromThisBuild();
};
