// Registers the ad module's start-up hook with the engine; the app calls it once before the
// Engine starts (static registration would be dropped by the linker from a static library).
//   BeforeSceneLoad: the mediation service named by AdlumenConfig.MediationService registers
//   with Adlumen, then Adlumen::Inject (debug page, remote settings, auto-initialization).
// Services make themselves choosable with AddMediationService before the hook runs; the dummy
// service is always there as "Dummy". Calling RegisterAdsStartupHooks again does nothing.
// Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace CorvellaGames::AdlumenModule {

void RegisterAdsStartupHooks();

class AdsStartup {
 public:
  // name: the value of AdlumenConfig.MediationService that picks it; registerToModule: the
  // service's RegisterToModule. A second entry of a name replaces the first.
  static void AddMediationService(const std::string& name, std::function<void()> registerToModule);
  static std::vector<std::string> MediationServiceNames();
  // Registers the chosen service (an error line when no entry has that name) and runs
  // Adlumen::Inject: what the hook does.
  static void RegisterChosenServiceAndInject();
};

}  // namespace CorvellaGames::AdlumenModule
