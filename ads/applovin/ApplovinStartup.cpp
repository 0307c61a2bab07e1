/*
 * The injection sits in a lambda handed to AdsStartup, and a static flag, set before that call,
 * lets the registration through once per process.
 */
#include "ads/applovin/ApplovinStartup.h"

#include "ads/applovin/ApplovinMediationService.h"
#include "ads/core/AdsStartup.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

void RegisterApplovinMediationService() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AdsStartup::AddMediationService(kApplovinServiceName, [] { ApplovinMediationService::Inject(); });
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
