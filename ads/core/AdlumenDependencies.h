// The modules the ad module waits for and sends through, wired by the start-up code: remote
// settings (waited for, and given the settings asset so that remote values overwrite its
// fields), the inventory (waited for) and analytics (IAdAnalytics). Each is optional: an
// unwired module is not waited for, and unwired analytics drops its sends. Main thread; the
// wired objects must outlive the module (they are process-long singletons).
#pragma once

#include <functional>
#include <string>

#include "ads/core/IAdAnalytics.h"
#include "framework/core/InitializationResult.h"
#include "framework/utilities/Callback.h"

namespace CorvellaGames::AdlumenModule {

class AdlumenConfig;

// A module the ad module waits for: its name for the log lines, its Ready and its WhenReady.
struct AdlumenPrerequisite {
  std::string name;
  std::function<bool()> ready;
  std::function<void(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult>)> whenReady;

  explicit operator bool() const { return ready && whenReady; }
};

class AdlumenDependencies {
 public:
  static void SetRemoteSettings(AdlumenPrerequisite prerequisite,
                                std::function<void(AdlumenConfig&)> registerConfig = {});
  static void SetInventory(AdlumenPrerequisite prerequisite);
  static void SetAnalytics(IAdAnalytics* analytics);

  static const AdlumenPrerequisite& RemoteSettings();
  static const AdlumenPrerequisite& Inventory();
  // Hands the settings asset to remote settings; nothing when none is wired.
  static void RegisterConfig(AdlumenConfig& config);
  // Never null: a sink that drops every send when nothing is wired.
  static IAdAnalytics& Analytics();

  // Tests: nothing wired.
  static void ResetForTests();
};

}  // namespace CorvellaGames::AdlumenModule
