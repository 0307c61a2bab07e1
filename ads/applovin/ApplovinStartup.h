// Makes the AppLovin service choosable at start-up: AdlumenConfig.MediationService "Applovin"
// (the default) then registers it with Adlumen in the ad module's before-scene hook. The app
// calls it once before the Engine starts, before RegisterAdsStartupHooks; calling it again
// does nothing. Main thread.
#pragma once

namespace CorvellaGames::AdlumenModule::Services::Applovin {

inline constexpr const char* kApplovinServiceName = "Applovin";

void RegisterApplovinMediationService();

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
