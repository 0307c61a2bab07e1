/*
 * Hands the consent module to the bridges and queues its start-up work in three engine phases,
 * with the regulation lookup in the earliest one.
 */
#include "services/consent/ConsentStartup.h"

#include "engine/app/StartupHooks.h"
#include "services/consent/DataUsageConsentManager.h"
#include "services/consent/privacy/PrivacyPolicy.h"
#include "services/consent/usercentrics/UsercentricsDataUsageConsentService.h"

namespace CorvellaGames::DataUsageConsent {

void RegisterConsentStartupHooks() {
  // The flag is set before anything is registered, so a repeated call cannot queue a hook twice;
  // it has no lock.
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Runs at once and not as a hook, so the bridges have the module before the hooks registered
  // below can run.
  DataUsageConsentManager::ProvideToBridges();
  using engine::StartupHooks;
  using engine::StartupPhase;
  StartupHooks::Register(StartupPhase::Earliest, "DataUsageConsentManager.PreInitialize",
                         [] { DataUsageConsentManager::PreInitialize(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "PrivacyPolicy.Inject",
                         [] { PrivacyPolicyPopup::PrivacyPolicy::Inject(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad,
                         "UsercentricsDataUsageConsentService.Register",
                         [] { UsercentricsDataUsageConsentService::Register(); });
  StartupHooks::Register(StartupPhase::AfterSceneLoad, "DataUsageConsentManager.Inject",
                         [] { DataUsageConsentManager::Inject(); });
}

}  // namespace CorvellaGames::DataUsageConsent
