/*
 * Decides by configuration which mediation service registers with the ad module. A table maps
 * names to inject functions, and a startup hook looks up the configured name and runs its function
 * before the first scene loads. Services added through AddService must be in the table by then.
 */
#include "ads/applovin/MediationServiceSelection.h"

#include <map>

#include "ads/applovin/ApplovinMediationService.h"
#include "engine/Log.h"
#include "engine/app/StartupHooks.h"
#include "framework/core/CGUtility.h"

namespace CorvellaGames::AdlumenModule::Services {
namespace {

// Built on first use with the default service already in it, so it can be called from other static
// initializers.
std::map<std::string, std::function<void()>>& Offers() {
  static auto* offers = new std::map<std::string, std::function<void()>>{
      {MediationServiceSelection::DefaultService,
       [] { Applovin::ApplovinMediationService::Inject(); }}};
  return *offers;
}

}  // namespace

void MediationServiceSelection::Deserialize(const nlohmann::json& json) {
  // A missing key leaves Service as it was; a value that is not a string makes get throw.
  if (auto it = json.find("Service"); it != json.end()) Service = it->get<std::string>();
}

std::string MediationServiceSelection::Chosen() {
  auto selection = Kitsmith::CGUtility::LoadConfig<MediationServiceSelection>();
  return selection ? selection->Service : DefaultService;
}

void MediationServiceSelection::AddService(const std::string& name, std::function<void()> inject) {
  // A name already present is overwritten, the default one included.
  Offers()[name] = std::move(inject);
}

bool MediationServiceSelection::InjectChosen() {
  const std::string chosen = Chosen();
  auto it = Offers().find(chosen);
  // A name stored with an empty function counts as unknown, since calling it would throw.
  if (it == Offers().end() || !it->second) {
    engine::Log::Error("No mediation service named \"" + chosen +
                       "\" is built in; no service registers with the ad module. Set \"Service\" "
                       "in Config/MediationServiceSelection to \"" +
                       DefaultService + "\".");
    return false;
  }
  it->second();
  return true;
}

void RegisterMediationServiceStartupHooks() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::StartupHooks::Register(engine::StartupPhase::BeforeSceneLoad,
                                 "MediationServiceSelection.Inject",
                                 [] { MediationServiceSelection::InjectChosen(); });
}

}  // namespace CorvellaGames::AdlumenModule::Services
