/*
 * Serves a rewarded-video request with whichever fullscreen ad looks worth more. Handlers added by
 * Initialize keep one map per kind from ad UID to eCPM, filled when ad data arrives and emptied as
 * ads are shown. ShowFullscreenAd compares the largest values, then shows the rewarded video with
 * the caller's callbacks or an interstitial in its place. In the second case the callbacks wait in
 * the shared state until the interstitial closes or fails to show.
 */
#include "ads/core/AdlumenFullscreenAdWrapper.h"

#include <algorithm>

#include "ads/core/Adlumen.h"
#include "ads/core/AdlumenDependencies.h"
#include "ads/core/AdlumenUtility.h"
#include "ads/core/FacadeFullScreenAds.h"
#include "engine/MainThread.h"
#include "framework/logging/LogManager.h"

namespace CorvellaGames::AdlumenModule {
namespace {

struct WrapperState {
  bool initialized = false;
  // True while an interstitial stands in for a rewarded video. It keeps ordinary interstitials
  // from firing the parked callbacks.
  bool interForRewardedShown = false;
  // Interstitials picked since the wrapper last picked a rewarded video. Initialize doesn't clear
  // it.
  int64_t interstitialForRewardedCount = 0;
  std::map<std::string, double> interstitialDict;
  std::map<std::string, double> rewardedVideoDict;
  AdlumenFullscreenAdWrapper::Action successCallback;
  AdlumenFullscreenAdWrapper::Action failureCallback;
  std::vector<Kitsmith::Utilities::Connection> connections;
};

// Allocated once and not deleted, so a handler that runs during program exit still finds valid
// state.
WrapperState& S() {
  static auto* state = new WrapperState();
  return *state;
}

CorvellaGames::Utilities::ILog& Logger() {
  return CorvellaGames::Utilities::LogManager::GetLogger("Adlumen-FullscreenAdWrapper");
}

// The text also goes out as an analytics parameter in ShowFullscreenAd, so changing it changes the
// event data.
const char* Bool(bool value) {
  return value ? "True" : "False";
}

void LogAdInfo(const AdDTO& ad) {
  Logger().Debug("Ad Data - " + ad.UID + ":\n  Creative ID: " + ad.CreativeId +
                 "\n  Ecpm: " + AdlumenUtility::Invariant(ad.Ecpm()) + "\n  Start Loading Time: " +
                 AdlumenUtility::InvariantDateTime(ad.StartLoadingTime) +
                 "\n  End Loading Time: " + AdlumenUtility::InvariantDateTime(ad.EndLoadingTime) +
                 "\n  Ad Format: " + ad.Format);
}

void Cache(std::map<std::string, double>& dict, const AdDTOPtr& ad) {
  if (!ad) return;
  LogAdInfo(*ad);
  // A second report for the same UID overwrites the first value.
  dict[ad->UID] = ad->Ecpm();
}

// A shown ad leaves the cache. A record-less Shown has nothing to remove.
void Uncache(std::map<std::string, double>& dict, const char* kind, const AdDTOPtr& ad) {
  if (!ad) return;
  Logger().Debug(std::string(kind) + ad->UID + " was shown by Adlumen. Removing from dictionary.");
  // Without this, the eCPM of an ad already shown would still count in the next comparison.
  // Erasing an unknown UID does nothing.
  dict.erase(ad->UID);
}

// Returns 0 for an empty map, so a kind with no known ad competes as worth nothing.
double Largest(const std::map<std::string, double>& dict) {
  double largest = 0.0;
  for (const auto& [uid, ecpm] : dict) largest = std::max(largest, ecpm);
  return largest;
}

// Takes out the matching callback and clears the state before calling it, so a callback that
// requests another ad can park new callbacks without having them wiped on return.
void EndSubstitution(bool success) {
  WrapperState& s = S();
  if (!s.interForRewardedShown) return;
  auto callback = success ? std::move(s.successCallback) : std::move(s.failureCallback);
  s.interForRewardedShown = false;
  s.successCallback = nullptr;
  s.failureCallback = nullptr;
  if (callback) callback();
}

}  // namespace

void AdlumenFullscreenAdWrapper::Initialize() {
  SJ_MAIN_THREAD_ONLY("AdlumenFullscreenAdWrapper::Initialize");
  WrapperState& s = S();
  // Returns before touching any state, so after a first start with the switch off, requests take
  // the rewarded video path.
  if (!Adlumen::Settings().FullscreenAdWrapperEnabled) {
    Logger().Info(
        "Not initializing AdlumenFullscreenAdWrapper because it is disabled in the config. "
        "Requests will fallback to rewarded video...");
    return;
  }
  // Drops the handlers of an earlier run; otherwise a second Initialize would make each event run
  // twice.
  for (auto& c : s.connections) c.Disconnect();
  s.connections.clear();
  s.initialized = true;
  s.interstitialDict.clear();
  s.rewardedVideoDict.clear();
  InterstitialAd& inter = Adlumen::Interstitial();
  RewardedVideoAd& rewarded = Adlumen::RewardedVideo();
  s.connections.push_back(
      inter.Shown().Add([](AdDTOPtr ad) { Uncache(S().interstitialDict, "Interstitial ", ad); }));
  s.connections.push_back(rewarded.Shown().Add(
      [](AdDTOPtr ad) { Uncache(S().rewardedVideoDict, "Rewarded Video ", ad); }));
  s.connections.push_back(inter.Closed().Add([](bool) { EndSubstitution(true); }));
  s.connections.push_back(inter.FailedToShow().Add([] { EndSubstitution(false); }));
  s.connections.push_back(
      inter.AdDataObtained().Add([](AdDTOPtr ad) { Cache(S().interstitialDict, ad); }));
  s.connections.push_back(
      rewarded.AdDataObtained().Add([](AdDTOPtr ad) { Cache(S().rewardedVideoDict, ad); }));
}

void AdlumenFullscreenAdWrapper::ShowFullscreenAd(Action onSuccess, Action onFail,
                                                  const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("AdlumenFullscreenAdWrapper::ShowFullscreenAd");
  WrapperState& s = S();
  if (!s.initialized) {
    Logger().Error(
        "Attempted to use ApplovinFullscreenAd ad when not initialized. Falling back to "
        "rewarded video.");
    Adlumen::RewardedVideo().Show(std::move(onSuccess), std::move(onFail), adTag);
    return;
  }
  double interstitialEcpm = Largest(s.interstitialDict);
  double rewardedEcpm = Largest(s.rewardedVideoDict);
  bool interstitialLoaded = Adlumen::Interstitial().IsLoaded();
  bool rewardedLoaded = Adlumen::RewardedVideo().IsLoaded();
  // A tie goes to the rewarded video, including 0 against 0 when both maps are empty.
  bool rewardedRevenueHigher = rewardedEcpm >= interstitialEcpm;
  // With a limit of 2 and a dearer interstitial, counts 0 and 1 pick the interstitial and count 2
  // forces a loaded rewarded video, which resets the count to 0.
  bool countExceeded = s.interstitialForRewardedCount >=
                       Adlumen::Settings().FullscreenAdWrapperIntersBeforeForcedRewarded;

  bool pickRewarded = false;
  const char* decision = "  Decision: Pick Interstitial.";
  if (rewardedLoaded && (rewardedRevenueHigher || countExceeded)) {
    pickRewarded = true;
    decision =
        "  Decision: Pick Rewarded because it has higher revenue or Interstitial for Rewarded "
        "count exceeded.";
  } else if (rewardedLoaded && !interstitialLoaded) {
    // Reached when the rewarded video is worth less and the count is under the limit, but no
    // interstitial is ready. With neither loaded, the choice stays on the interstitial.
    pickRewarded = true;
    decision = "  Decision: Pick Rewarded because Interstitial is not loaded.";
  }
  Logger().Debug(std::string("Request Context:\n  Rewarded Video Loaded: ") + Bool(rewardedLoaded) +
                 "\n  Interstitial Loaded: " + Bool(interstitialLoaded) +
                 "\n  Rewarded Revenue Higher: " + Bool(rewardedRevenueHigher) +
                 "\n  Interstitial For Rewarded Count Exceeded: " + Bool(countExceeded) + "\n" +
                 decision);

  if (pickRewarded) {
    s.interstitialForRewardedCount = 0;
    Adlumen::RewardedVideo().Show(std::move(onSuccess), std::move(onFail), adTag);
    return;
  }
  // The callbacks and the flag must be in place before Show, so that a failure raised during that
  // call still finds them.
  s.successCallback = std::move(onSuccess);
  s.failureCallback = std::move(onFail);
  ++s.interstitialForRewardedCount;
  s.interForRewardedShown = true;
  AdlumenDependencies::Analytics().SendFirebaseCustom(
      "ad_format_repurpose", {{"request_format", std::string("rewarded_video")},
                              {"displayed_format", std::string("interstitial")},
                              {"ecpm_interstitial", interstitialEcpm},
                              {"ecpm_rewardedVideo", rewardedEcpm},
                              {"rewarded_video_loaded", std::string(Bool(rewardedLoaded))}});
  Adlumen::Interstitial().Show(adTag);
}

bool AdlumenFullscreenAdWrapper::Initialized() {
  return S().initialized;
}
int64_t AdlumenFullscreenAdWrapper::InterstitialForRewardedCount() {
  return S().interstitialForRewardedCount;
}
const std::map<std::string, double>& AdlumenFullscreenAdWrapper::InterstitialEcpms() {
  return S().interstitialDict;
}
const std::map<std::string, double>& AdlumenFullscreenAdWrapper::RewardedVideoEcpms() {
  return S().rewardedVideoDict;
}

// Disconnects first, since the handlers reach the state through S() and would otherwise go on
// writing into the fresh one.
void AdlumenFullscreenAdWrapper::ResetForTests() {
  for (auto& c : S().connections) c.Disconnect();
  S() = WrapperState();
}

}  // namespace CorvellaGames::AdlumenModule
