/*
 * Maps each mediation service name to the action that registers it and, when the engine reaches
 * the BeforeSceneLoad phase, runs the one the config names before Adlumen::Inject. The table is
 * built on first use, so services can be added before or after the hook is registered, as long as
 * the hook has not run.
 */
#include "ads/core/AdsStartup.h"

#include <map>

#include "ads/core/Adlumen.h"
#include "ads/core/Services/Dummy/DummyMediationService.h"
#include "engine/app/StartupHooks.h"

namespace CorvellaGames::AdlumenModule {
namespace {

std::map<std::string, std::function<void()>>& Entries() {
  static auto* entries = new std::map<std::string, std::function<void()>>{
      {"Dummy", [] { Services::Dummy::DummyMediationService::Instance().RegisterToModule(); }}};
  return *entries;
}

}  // namespace

void AdsStartup::AddMediationService(const std::string& name,
                                     std::function<void()> registerToModule) {
  Entries()[name] = std::move(registerToModule);
}

std::vector<std::string> AdsStartup::MediationServiceNames() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Entries()) names.push_back(name);
  return names;
}

void AdsStartup::RegisterChosenServiceAndInject() {
  const std::string& chosen = Adlumen::Settings().MediationService;
  // An entry holding an empty function is treated like a missing one, since calling it would
  // throw.
  if (auto it = Entries().find(chosen); it != Entries().end() && it->second) {
    it->second();
  } else {
    std::string names;
    for (const std::string& name : MediationServiceNames())
      names += (names.empty() ? "" : ", ") + name;
    Adlumen::Log().Error("The mediation service \"" + chosen +
                         "\" of AdlumenConfig.MediationService is not available (available: " +
                         names + "); no service is registered.");
  }
  // Runs even when no service was registered; the full-screen units then find no service unit and
  // count as disabled.
  Adlumen::Inject();
}

void RegisterAdsStartupHooks() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::StartupHooks::Register(engine::StartupPhase::BeforeSceneLoad, "Adlumen.Inject",
                                 [] { AdsStartup::RegisterChosenServiceAndInject(); });
}

}  // namespace CorvellaGames::AdlumenModule
