// Registers the start-up hooks of consent and privacy, and hands the consent module to the
// framework's bridges: Earliest, DataUsageConsentManager.PreInitialize (the regulation lookup);
// BeforeSceneLoad, PrivacyPolicy.Inject and the consent service's registration;
// AfterSceneLoad, DataUsageConsentManager.Inject (its debug page). The app calls it once
// before the Engine starts (beside RegisterKitsmithStartupHooks); again does nothing.
#pragma once

namespace CorvellaGames::DataUsageConsent {

void RegisterConsentStartupHooks();

}  // namespace CorvellaGames::DataUsageConsent
