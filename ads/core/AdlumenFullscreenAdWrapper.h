// Serves a rewarded request with the rewarded video or, when interstitials pay more, with an
// interstitial in its place (at most FullscreenAdWrapperIntersBeforeForcedRewarded times in a
// row while a rewarded video is loaded). It keeps the eCPM of every loaded interstitial and
// rewarded video (from the facade units' records) until that ad is shown, and reports each
// substitution to Firebase as "ad_format_repurpose". The game asks the rewarded unit directly,
// so here the wrapper only keeps its caches. Main thread; static state for the run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace CorvellaGames::AdlumenModule {

class AdlumenFullscreenAdWrapper {
 public:
  using Action = std::function<void()>;

  // Called by the module at the end of its start: subscribes to the facade interstitial and
  // rewarded units when FullscreenAdWrapperEnabled is on.
  static void Initialize();
  // One rewarded request: onSuccess when the player earned the reward, onFail when not.
  static void ShowFullscreenAd(Action onSuccess, Action onFail,
                               const std::optional<std::string>& adTag = {});

  // Inspection (tests and the debug page).
  static bool Initialized();
  static int64_t InterstitialForRewardedCount();
  static const std::map<std::string, double>& InterstitialEcpms();
  static const std::map<std::string, double>& RewardedVideoEcpms();

  static void ResetForTests();
};

}  // namespace CorvellaGames::AdlumenModule
