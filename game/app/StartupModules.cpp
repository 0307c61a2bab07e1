/*
 * Fills the table of modules that the start-up chain works through. Modules in this build are
 * wrapped by StartupModule::Of, the others by NotBuilt, and both give entries of the same shape.
 * Making the table starts nothing, since the calls sit in lambdas that run when the chain invokes
 * them.
 */
#include "game/app/StartupModules.h"

#include "engine/Log.h"
#include "framework/bridges/CGFirebaseBridge.h"
#include "framework/hoardly/Hoardly.h"
#include "services/analytics/tracely/Tracely.h"
#include "services/analytics/tunara/Tunara.h"
#include "services/consent/DataUsageConsentManager.h"
#include "services/consent/privacy/PrivacyPolicy.h"
#include "services/presentation/notifications/Bellrin.h"

using CorvellaGames::Kitsmith::InitializationResult;

// Leaves failureReason unset, so test it before calling; an empty std::function throws.
StartupModule StartupModule::NotBuilt(std::string name) {
  StartupModule entry;
  entry.name = name;
  entry.built = false;
  // Captures name by copy because the entry outlives this call.
  entry.initialize = [name] {
    engine::Log::Plain(name + " is not built into this game yet: the start goes on without it.");
  };
  // Answers inside the whenReady call itself, so the caller's callback runs before whenReady
  // returns.
  entry.whenReady = [](Ready ready) { ready(InitializationResult::FailedToInitialize); };
  return entry;
}

StartupModules StartupModules::FromThisBuild() {
  StartupModules m;
  m.privacyPolicy =
      StartupModule::Of<CorvellaGames::PrivacyPolicyPopup::PrivacyPolicy>("PrivacyPolicy");
  m.consent = StartupModule::Of<CorvellaGames::DataUsageConsent::DataUsageConsentManager>(
      "DataUsageConsentManager");
  m.firebaseBridge =
      StartupModule::Of<CorvellaGames::Kitsmith::CGFirebaseBridge>("Firebase Bridge");
  m.hoardly = StartupModule::Of<CorvellaGames::HoardlyModule::Hoardly>("Hoardly");
  m.tunara = StartupModule::Of<CorvellaGames::TunaraModule::Tunara>("Tunara");
  m.bellrin = StartupModule::Of<CorvellaGames::BellrinModule::Bellrin>("Bellrin");
  m.odeeo = StartupModule::NotBuilt("OdeeoManager");
  m.tracely = StartupModule::Of<CorvellaGames::TracelyModule::Tracely>("Tracely");
  m.adlumen = StartupModule::NotBuilt("Adlumen");
  // A bare function with no readiness to wait for.
  m.startPromoter = [] {
    engine::Log::Plain("Promoter is not built into this game yet: no cross-promotion.");
  };
  return m;
}
