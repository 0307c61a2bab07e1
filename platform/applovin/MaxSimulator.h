// The simulated world behind the MAX SDK stand-in: how the SDK starts, how its callbacks are
// delivered (on its own thread, on the main thread, or never), the ad network answering each
// ad unit (named networks with a fill rate, a load delay in game seconds and an eCPM range,
// tried in order, drawn from a seeded generator so a run is repeatable), and what the player
// does with a full-screen ad (headless: a setting; windowed: MaxAdOverlay asks the player).
// Also the record of every SDK call. Settings apply to calls made after they are set.
// Thread-safe; Reset (tests) waits for the SDK's thread and forgets all state and listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/applovin/MaxSdkTypes.h"

namespace platform::applovin {

enum class CallbackDelivery { SdkThread, MainThread, Never };

struct SimulatedNetwork {
  std::string name;
  double fillRate = 1.0;          // chance that a request to this network fills, 0..1
  double loadDelaySeconds = 1.0;  // game seconds this network takes to answer
  double ecpmMin = 10.0;          // US dollars per thousand impressions
  double ecpmMax = 10.0;
};

enum class FullscreenKind { Rewarded, Interstitial, AppOpen };
const char* FullscreenKindFormat(FullscreenKind kind);  // "REWARDED", "INTER", "APPOPEN"

struct MaxSimulatorSettings {
  uint32_t seed = 1;
  CallbackDelivery delivery = CallbackDelivery::SdkThread;
  // The start: its report comes this many game seconds after InitializeSdk.
  bool startSucceeds = true;
  double startDelaySeconds = 0.5;
  SdkConsentDialogState consentDialogState = SdkConsentDialogState::DoesNotApply;
  std::string countryCode = "US";
  std::string version = "13.0.1";
  // The waterfall of an ad unit that has none of its own.
  std::vector<SimulatedNetwork> defaultNetworks = {
      {"AppLovin", 0.9, 1.5, 6.0, 14.0},
      {"Google AdMob", 0.8, 1.0, 4.0, 18.0},
  };
  std::map<std::string, std::vector<SimulatedNetwork>> networksByAdUnit;
  // Full-screen ads: what the player does when no overlay asks them (headless runs, tests).
  bool watchToEnd = true;        // false: closes early, so no reward
  double adDurationSeconds = 0;  // game seconds on screen before the answer
  bool rewardBeforeHide = true;  // order of the reward and hide callbacks of a watched ad
  bool displayFails = false;     // every show fails with DisplayFailed
  // Ad views reload this many game seconds after each load; 0 never.
  double adViewRefreshSeconds = 0;
  float screenDensity = 2.75f;
  float adaptiveBannerHeight = 50.0f;
};

struct MaxCall {
  std::string name;               // "LoadRewardedAd"
  std::vector<std::string> args;  // the arguments as text
  std::string Text() const;       // "LoadRewardedAd(unit-a)"
};

// What a presenter is asked to show: one full-screen ad; answer with true when the player
// watched it to the end, false when they closed it early.
struct FullscreenShow {
  FullscreenKind kind;
  AdInfo ad;
  double durationSeconds;
};

class MaxSimulator {
 public:
  using Presenter = std::function<void(const FullscreenShow& show, std::function<void(bool)>)>;

  static MaxSimulatorSettings Settings();
  static void SetSettings(const MaxSimulatorSettings& settings);
  // Windowed runs install one (MaxAdOverlay); none: the settings answer.
  static void SetPresenter(Presenter presenter);

  static std::vector<MaxCall> Calls();
  static size_t Count(const std::string& name);
  static std::vector<MaxCall> CallsNamed(const std::string& name);
  static void ClearCalls();

  // What the SDK was told, for tests and the debug page.
  static bool Muted();
  static std::string SdkKey();
  static std::string UserId();
  static int HasUserConsent();  // -1 never told, 0 false, 1 true
  static bool FullscreenShowing();

  // Blocks until every answer posted to the SDK's thread has been delivered.
  static void WaitIdle();
  static void Reset();
};

}  // namespace platform::applovin
