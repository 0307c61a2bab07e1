// Where the ad module's analytics go: through Tracely's Firebase and Adjust back ends, or
// through a recorder that tests put in front. Main thread; a set sink must outlive its use.
#pragma once

#include "ads/core/IAdAnalytics.h"

namespace CorvellaGames::AdlumenModule {

class AdlumenDependencies {
 public:
  // Null restores the sends through Tracely.
  static void SetAnalytics(IAdAnalytics* analytics);
  // Never null.
  static IAdAnalytics& Analytics();
};

}  // namespace CorvellaGames::AdlumenModule
