// Reads how the app was installed from the Android package manager, through the platform
// bridge (every Java object is released after use). Throws platform::android::JavaException
// when a call fails; the caller decides what that means. Main thread.
#pragma once

#include "services/analytics/tracely/firebase/FirebaseAnalyticsService.h"

namespace CorvellaGames::TracelyModule {

InstallSourceInfo GetInstallSourceInformation();

}  // namespace CorvellaGames::TracelyModule
