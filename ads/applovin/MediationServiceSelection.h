// Which mediation service registers with the ad module at start-up: the settings asset
// "Config/MediationServiceSelection" names it ("Service"; "Applovin" when the asset or the
// field is missing). Services offer themselves by name with AddService; the AppLovin service
// is always offered. RegisterMediationServiceStartupHooks adds the before-scene hook that
// registers the chosen one. Main thread, before the engine starts (the hook: at start-up).
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace CorvellaGames::AdlumenModule::Services {

class MediationServiceSelection {
 public:
  static constexpr const char* DefaultService = "Applovin";
  std::string Service = DefaultService;
  // Reads "Service"; a value that is not text throws (the loader then ignores the asset).
  void Deserialize(const nlohmann::json& json);

  // The name the settings choose.
  static std::string Chosen();
  // Offers a service's start-up registration under a name (a later offer of a name replaces).
  static void AddService(const std::string& name, std::function<void()> inject);
  // Runs the chosen service's registration; logs an error when no service of that name is here.
  static bool InjectChosen();
};

// Registers the hook "MediationServiceSelection.Inject" (before the first scene). Calling it
// again does nothing.
void RegisterMediationServiceStartupHooks();

}  // namespace CorvellaGames::AdlumenModule::Services
