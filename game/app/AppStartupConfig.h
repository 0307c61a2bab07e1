// The start-up's bounds (settings asset "Config/AppStartupConfig"): the longest the start scene
// waits, in seconds of real time, for each report of its chain before it goes on without it.
// The consent wait does not count while a consent prompt waits for the player.
#pragma once

#include <nlohmann/json.hpp>

struct AppStartupConfig {
  double FirebaseBridgeWaitSeconds = 15.0;
  double ConsentWaitSeconds = 20.0;
  double ModulesWaitSeconds = 30.0;

  // The asset, or these defaults when it is missing or damaged (logged by the loader).
  static AppStartupConfig Load();
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AppStartupConfig, FirebaseBridgeWaitSeconds,
                                                ConsentWaitSeconds, ModulesWaitSeconds)
