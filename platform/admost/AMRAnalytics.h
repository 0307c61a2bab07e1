// Stand-in for the Admost SDK's analytics calls: the AdMob mediation revenue report.
// Synchronous; each call is written to the analytics event log (sdk "Admost"). Thread-safe.
#pragma once

#include <string>

namespace platform::admost {

enum class AMRAdFormat {
  INTER = 0,
  REWARDED = 1,
  REWARDED_INTER = 2,
  APPOPEN = 3,
  BANNER = 4,
  NATIVE = 5,
  LEADER = 6,
  MREC = 7
};
const char* AMRAdFormatName(AMRAdFormat format);

class AMRAnalytics {
 public:
  static void TrackAdmobMediationRevenue(AMRAdFormat format, double revenue,
                                         const std::string& placementId,
                                         const std::string& adUnitId);
};

}  // namespace platform::admost
