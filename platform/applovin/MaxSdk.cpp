/*
 * Simulates the MAX SDK inside the process: ads load, show, pay and fail by configurable settings
 * and seeded random numbers. Public calls that change something are recorded, then update one
 * shared SimState under its mutex. Results come later, through After for the simulated delay and
 * then Deliver for the chosen thread, and are raised on MaxSdkCallbacks. Full-screen ads go from
 * loading to ready to shown, while banners and MRECs are views that can reload themselves. The
 * mutex is not recursive, so Record, After, Deliver and the presenter must be called without
 * holding it.
 */
#include "platform/applovin/MaxSdk.h"

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <random>
#include <set>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/app/Application.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "platform/applovin/MaxSdkCallbacks.h"
#include "platform/applovin/MaxSimulator.h"
#include "platform/common/SdkThread.h"

namespace platform::applovin {
namespace {

struct LoadedAd {
  AdInfo info;
};

struct AdView {
  bool visible = false;
  bool hasAd = false;
  // Revenue is paid once per loaded ad: on loading if the view is visible, otherwise when it is
  // next shown.
  bool revenuePaidForAd = false;
  uint64_t generation = 0;  // a destroy or a new create cancels pending answers
  AdInfo ad;
  AdViewLayout layout;
  std::string placement;
};

// The mutex guards the other fields except the thread, whose callbacks take the same mutex
// themselves.
struct SimState {
  std::mutex mutex;
  MaxSimulatorSettings settings;
  MaxSimulator::Presenter presenter;
  // A fixed seed makes fills and prices repeat for the same sequence of loads.
  std::mt19937 random{1};
  std::vector<MaxCall> calls;
  bool initializeCalled = false;
  bool initialized = false;
  bool muted = false;
  // -1 until consent is set, then 0 for refused or 1 for given.
  int hasUserConsent = -1;
  std::string sdkKey;
  std::string userId;
  bool fullscreenShowing = false;
  uint64_t creativeSerial = 0;
  // Source of the view generations. Reset leaves it running, so a number from before a reset can't
  // match a later view.
  uint64_t viewSerial = 0;
  uint64_t epoch = 0;  // Reset drops answers of an earlier epoch
  // This array and the next are indexed by the integer value of FullscreenKind, so those values
  // must stay within 0 to 2.
  std::map<std::string, bool> loading[3];
  std::map<std::string, LoadedAd> ready[3];
  std::map<std::string, AdView> banners;
  std::map<std::string, AdView> mrecs;
  SdkThread thread{"AppLovin MAX"};
};

// Allocated once and deliberately not freed, so static destruction can't take the mutex away from
// a thread still using it.
SimState& State() {
  static SimState* state = new SimState();  // outlives late answers at exit
  return *state;
}

// Takes the lock itself, so callers record before they lock. A call is recorded even if it is then
// ignored, and the list grows until ClearCalls or Reset.
void Record(std::string name, std::vector<std::string> args = {}) {
  std::lock_guard lock(State().mutex);
  State().calls.push_back({std::move(name), std::move(args)});
}

std::string Bool(bool value) {
  return value ? "true" : "false";
}

// Hands one answer to the callers by the delivery setting. Answers posted to the SDK's thread
// hold an outside-operation token until they are delivered.
void Deliver(std::function<void()> answer) {
  // Delivery mode and epoch are fixed when the answer is handed over; a later change of the
  // setting doesn't redirect it.
  CallbackDelivery delivery;
  uint64_t epoch;
  {
    std::lock_guard lock(State().mutex);
    delivery = State().settings.delivery;
    epoch = State().epoch;
  }
  // The epoch is compared again when the answer runs, which drops it after a Reset. The lock is
  // released before answer(), because a handler may call back into MaxSdk, which locks the same
  // mutex.
  auto guarded = [epoch, answer = std::move(answer)] {
    {
      std::lock_guard lock(State().mutex);
      if (State().epoch != epoch) return;
    }
    answer();
  };
  switch (delivery) {
    // Only the event is lost: a load still completes, so its ad becomes ready without any
    // callback.
    case CallbackDelivery::Never:
      return;
    case CallbackDelivery::MainThread:
      engine::MainThread::Post(std::move(guarded));
      return;
    case CallbackDelivery::SdkThread:
      // The SDK thread counts the callback as an outside answer until it has run.
      State().thread.Post(std::move(guarded));
      return;
  }
}

// Runs the action after this many game seconds on the main thread (at once without an engine).
void After(double seconds, std::function<void()> action) {
  uint64_t epoch;
  {
    std::lock_guard lock(State().mutex);
    epoch = State().epoch;
  }
  auto guarded = [epoch, action = std::move(action)] {
    {
      std::lock_guard lock(State().mutex);
      if (State().epoch != epoch) return;
    }
    action();
  };
  // Here the action runs inside the caller and may take the mutex, which is another reason not to
  // hold it when calling After.
  if (!engine::RoutineScheduler::Current()) {
    guarded();
    return;
  }
  engine::Routines::Invoke(std::move(guarded), static_cast<float>(seconds));
}

FullscreenCallbacks& Family(FullscreenKind kind) {
  switch (kind) {
    case FullscreenKind::Interstitial:
      return MaxSdkCallbacks::Interstitial();
    case FullscreenKind::AppOpen:
      return MaxSdkCallbacks::AppOpen();
    case FullscreenKind::Rewarded:
      break;
  }
  return MaxSdkCallbacks::Rewarded();
}

// One pass over the ad unit's waterfall: the first network that fills serves the ad. Called
// under the lock.
struct WaterfallResult {
  // Tells which of the two results counts: ad when true, error when false.
  bool filled = false;
  // Includes the time spent on networks that did not fill, and is set for failed loads too.
  double delaySeconds = 0;
  AdInfo ad;
  ErrorInfo error;
};

// Adds up network delays until one fills. With delays of 0.25 s and 0.5 s where only the second
// fills, the answer takes 0.75 s and LatencyMillis is 750. If none fills, the failure arrives
// after the sum of all the delays.
WaterfallResult RunWaterfall(SimState& s, const std::string& adUnitId, const char* format) {
  WaterfallResult result;
  // An ad unit without its own list uses the default networks. The reference points into the
  // settings, so it is valid only under the lock.
  const auto it = s.settings.networksByAdUnit.find(adUnitId);
  const auto& networks =
      it != s.settings.networksByAdUnit.end() ? it->second : s.settings.defaultNetworks;
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
    result.delaySeconds = 0.1;
    result.error = {ErrorCode::NoNetwork, "No network connection"};
    return result;
  }
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (const auto& network : networks) {
    result.delaySeconds += network.loadDelaySeconds;
    // The draw is at least 0 and below 1, so a fill rate of 1 always fills and 0 never does.
    if (unit(s.random) >= network.fillRate) continue;
    // A price per thousand impressions, drawn evenly from the range: 2 to 10 with a draw of 0.25
    // gives 4, and the division by 1000 below makes that 0.004 for this one ad.
    const double ecpm = network.ecpmMin + (network.ecpmMax - network.ecpmMin) * unit(s.random);
    result.filled = true;
    result.ad.AdUnitIdentifier = adUnitId;
    result.ad.AdFormat = format;
    result.ad.NetworkName = network.name;
    result.ad.NetworkPlacement = network.name + "/" + adUnitId;
    result.ad.CreativeIdentifier = fmt::format("sim-creative-{}", ++s.creativeSerial);
    result.ad.Revenue = ecpm / 1000.0;
    result.ad.WaterfallInfo.LatencyMillis = static_cast<int64_t>(result.delaySeconds * 1000.0);
    return result;
  }
  // With no networks there is no delay to add up, so a short fixed one keeps the failure from
  // being due at once.
  if (networks.empty()) result.delaySeconds = 0.1;
  result.error = {ErrorCode::NoFill, "No fill"};
  return result;
}

// Common path of the three load calls. The outcome is decided now, under the lock, but it becomes
// visible to IsReady and the callbacks only after the delay.
void LoadFullscreen(FullscreenKind kind, const char* call, const std::string& adUnitId) {
  Record(call, {adUnitId});
  SimState& s = State();
  WaterfallResult result;
  {
    std::lock_guard lock(s.mutex);
    const int k = static_cast<int>(kind);
    // A repeated load while one is running or an ad is waiting is dropped without an event, so
    // callers must not expect one answer per call.
    if (s.loading[k][adUnitId] || s.ready[k].count(adUnitId)) return;  // one ad at a time
    if (!s.initialized) {
      // A load before the SDK has started fails through the normal callback with no delay; it
      // isn't kept for later.
      result.delaySeconds = 0;
      result.error = {ErrorCode::SdkNotInitialized, "The SDK has not been initialized"};
    } else {
      result = RunWaterfall(s, adUnitId, FullscreenKindFormat(kind));
    }
    s.loading[k][adUnitId] = true;
  }
  After(result.delaySeconds, [kind, adUnitId, result] {
    {
      std::lock_guard lock(State().mutex);
      const int k = static_cast<int>(kind);
      // Cleared before the event is delivered, so a handler that loads again, for example to retry
      // a failure, isn't rejected as a duplicate.
      State().loading[k].erase(adUnitId);
      // Stored before the loaded event, so a handler can show the ad straight away.
      if (result.filled) State().ready[k][adUnitId] = {result.ad};
    }
    if (result.filled)
      Deliver(
          [kind, adUnitId, ad = result.ad] { Family(kind).OnAdLoadedEvent.Raise(adUnitId, ad); });
    else
      Deliver([kind, adUnitId, error = result.error] {
        Family(kind).OnAdLoadFailedEvent.Raise(adUnitId, error);
      });
  });
}

// False again as soon as the ad is shown, because showing takes it out of the ready map.
bool IsReady(FullscreenKind kind, const std::string& adUnitId) {
  std::lock_guard lock(State().mutex);
  return State().initialized && State().ready[static_cast<int>(kind)].count(adUnitId) > 0;
}

// Ends a show: frees the full-screen slot, then sends the hidden event and, for a rewarded ad
// watched to the end, the reward.
void FinishShow(FullscreenKind kind, const std::string& adUnitId, const AdInfo& ad, bool watched) {
  bool rewardFirst;
  {
    std::lock_guard lock(State().mutex);
    // Freed before the events go out, so a handler of the hidden event can show the next ad.
    State().fullscreenShowing = false;
    rewardFirst = State().settings.rewardBeforeHide;
  }
  const bool reward = watched && kind == FullscreenKind::Rewarded;
  auto giveReward = [adUnitId, ad] {
    MaxSdkCallbacks::Rewarded().OnAdReceivedRewardEvent.Raise(adUnitId, Reward{}, ad);
  };
  auto hide = [kind, adUnitId, ad] { Family(kind).OnAdHiddenEvent.Raise(adUnitId, ad); };
  // The setting picks the order: with rewardBeforeHide the reward is sent first, without it the
  // hidden event is. Game code has to cope with both.
  if (reward && rewardFirst) Deliver(giveReward);
  Deliver(hide);
  if (reward && !rewardFirst) Deliver(giveReward);
}

// Takes a ready ad, announces it as displayed and paid, then waits for an answer from the
// presenter or, without one, from a timer. What it needs is copied under the lock, so later
// settings changes don't affect a running show.
void ShowFullscreen(FullscreenKind kind, const char* call, const std::string& adUnitId,
                    const std::string& placement, const std::string& customData) {
  Record(call, {adUnitId, placement, customData});
  SimState& s = State();
  AdInfo ad;
  MaxSimulator::Presenter presenter;
  double duration;
  bool watchToEnd;
  bool displayFails;
  {
    std::lock_guard lock(s.mutex);
    const int k = static_cast<int>(kind);
    auto it = s.ready[k].find(adUnitId);
    // This refusal and the next log a warning and raise no event, so the caller gets no hidden or
    // failed callback to wait for.
    if (!s.initialized || it == s.ready[k].end()) {
      engine::Log::Warning(
          fmt::format("[AppLovin MAX] {}: no ad ready for \"{}\"", call, adUnitId));
      return;
    }
    // Checked before the ad is taken, so the refused ad stays ready for a later show.
    if (s.fullscreenShowing) {
      engine::Log::Warning(fmt::format("[AppLovin MAX] {}: another ad is showing", call));
      return;
    }
    ad = it->second.info;
    ad.Placement = placement;
    // The ad is spent from here on, even if displaying it fails; the unit must load again.
    s.ready[k].erase(it);
    displayFails = s.settings.displayFails;
    // A failed display doesn't occupy the slot, since no FinishShow follows to free it.
    s.fullscreenShowing = !displayFails;
    presenter = s.presenter;
    duration = s.settings.adDurationSeconds;
    watchToEnd = s.settings.watchToEnd;
  }
  if (displayFails) {
    Deliver([kind, adUnitId, ad] {
      Family(kind).OnAdDisplayFailedEvent.Raise(
          adUnitId, ErrorInfo{ErrorCode::DisplayFailed, "The ad could not be displayed"}, ad);
    });
    return;
  }
  Deliver([kind, adUnitId, ad] { Family(kind).OnAdDisplayedEvent.Raise(adUnitId, ad); });
  Deliver([kind, adUnitId, ad] { Family(kind).OnAdRevenuePaidEvent.Raise(adUnitId, ad); });
  // Copies of the answer function share this flag, so a presenter that answers twice still ends
  // the show once.
  auto answered = std::make_shared<bool>(false);
  auto answer = [kind, adUnitId, ad, answered](bool watched) {
    if (*answered) return;
    *answered = true;
    FinishShow(kind, adUnitId, ad, watched);
  };
  if (presenter) {
    // Called without the lock because a presenter may answer at once, as MaxAdOverlay does when it
    // gets no canvas, and FinishShow locks.
    presenter(FullscreenShow{kind, ad, duration}, answer);
    return;
  }
  After(duration, [answer, watchToEnd] { answer(watchToEnd); });
}

// The pointer leads into the map, so it may be used only while the caller holds the lock. Null if
// no such view was created.
AdView* FindView(std::map<std::string, AdView>& views, const std::string& adUnitId) {
  auto it = views.find(adUnitId);
  return it == views.end() ? nullptr : &it->second;
}

AdViewCallbacks& ViewFamily(bool banner) {
  return banner ? MaxSdkCallbacks::Banner() : MaxSdkCallbacks::MRec();
}

// Loads an ad into the view; with a refresh interval, the next load follows each answer.
void LoadView(bool banner, const std::string& adUnitId, uint64_t generation) {
  SimState& s = State();
  WaterfallResult result;
  double refresh;
  {
    std::lock_guard lock(s.mutex);
    AdView* view = FindView(banner ? s.banners : s.mrecs, adUnitId);
    // Ends the refresh chain of a view that has been destroyed or created anew; the new view runs
    // its own chain.
    if (!view || view->generation != generation) return;
    if (!s.initialized) {
      // Such a failure is still followed by the refresh below, so with an interval a view created
      // too early recovers once the SDK has started.
      result.error = {ErrorCode::SdkNotInitialized, "The SDK has not been initialized"};
    } else {
      result = RunWaterfall(s, adUnitId, banner ? "BANNER" : "MREC");
    }
    refresh = s.settings.adViewRefreshSeconds;
  }
  After(result.delaySeconds, [banner, adUnitId, generation, result, refresh] {
    bool payNow = false;
    {
      std::lock_guard lock(State().mutex);
      AdView* view = FindView(banner ? State().banners : State().mrecs, adUnitId);
      // Checked again because the view may have gone during the load; then neither an event nor a
      // refresh follows.
      if (!view || view->generation != generation) return;
      if (result.filled) {
        view->hasAd = true;
        view->ad = result.ad;
        view->ad.Placement = view->placement;
        // A visible view earns now; a hidden one leaves the flag false so that ShowView pays
        // later.
        view->revenuePaidForAd = view->visible;
        payNow = view->visible;
      }
    }
    if (result.filled) {
      AdInfo ad = result.ad;
      Deliver([banner, adUnitId, ad] { ViewFamily(banner).OnAdLoadedEvent.Raise(adUnitId, ad); });
      if (payNow)
        Deliver([banner, adUnitId, ad] {
          ViewFamily(banner).OnAdRevenuePaidEvent.Raise(adUnitId, ad);
        });
    } else {
      Deliver([banner, adUnitId, error = result.error] {
        ViewFamily(banner).OnAdLoadFailedEvent.Raise(adUnitId, error);
      });
    }
    // The interval starts at the answer, not at the request: a 10 s refresh with 0.5 s loads gives
    // an ad every 10.5 s. Hidden views refresh as well.
    if (refresh > 0)
      After(refresh, [banner, adUnitId, generation] { LoadView(banner, adUnitId, generation); });
  });
}

// Creates or replaces the view of this unit and starts its first load. The view begins hidden.
void CreateView(bool banner, const std::string& adUnitId, AdViewLayout layout) {
  uint64_t generation;
  {
    std::lock_guard lock(State().mutex);
    auto& views = banner ? State().banners : State().mrecs;
    AdView& view = views[adUnitId];
    generation = ++State().viewSerial;
    // Wipes the ad, width and placement of an earlier view, so those setters belong after the
    // create call. The generation is written afterwards, since this also resets it to 0.
    view = AdView{};
    view.generation = generation;
    view.layout = layout;
  }
  LoadView(banner, adUnitId, generation);
}

// Makes the view visible and pays for an ad that loaded while it was hidden. Load, show, hide,
// show pays once; an ad refreshed in between is paid on its own.
void ShowView(bool banner, const std::string& adUnitId) {
  bool pay = false;
  AdInfo ad;
  {
    std::lock_guard lock(State().mutex);
    AdView* view = FindView(banner ? State().banners : State().mrecs, adUnitId);
    if (!view) return;
    view->visible = true;
    if (view->hasAd && !view->revenuePaidForAd) {
      view->revenuePaidForAd = true;
      pay = true;
      ad = view->ad;
    }
  }
  if (pay)
    Deliver(
        [banner, adUnitId, ad] { ViewFamily(banner).OnAdRevenuePaidEvent.Raise(adUnitId, ad); });
}

// Used for hiding. Showing goes through ShowView instead, because it may owe revenue.
void SetViewVisible(bool banner, const std::string& adUnitId, bool visible) {
  std::lock_guard lock(State().mutex);
  if (AdView* view = FindView(banner ? State().banners : State().mrecs, adUnitId))
    view->visible = visible;
}

void DestroyView(bool banner, const std::string& adUnitId) {
  std::lock_guard lock(State().mutex);
  // Pending answers of the view find no view of their generation and are dropped.
  (banner ? State().banners : State().mrecs).erase(adUnitId);
}

// Text for the call record; fmt writes the shortest form that reads back as the same float, so
// 0.1f gives "0.1".
std::string Float(float value) {
  return fmt::format("{}", value);
}

}  // namespace

// --- Start and settings ---

void MaxSdk::SetSdkKey(const std::string& sdkKey) {
  // The key itself goes into the record, where CallsNamed can find it.
  Record("SetSdkKey", {sdkKey});
  std::lock_guard lock(State().mutex);
  State().sdkKey = sdkKey;
}

void MaxSdk::SetVerboseLogging(bool enabled) {
  // Like the other setters that do nothing but record, this has no effect on the simulation.
  Record("SetVerboseLogging", {Bool(enabled)});
}

void MaxSdk::SetUserId(const std::string& userId) {
  Record("SetUserId", {userId});
  std::lock_guard lock(State().mutex);
  State().userId = userId;
}

// Starts the SDK once. Loads fail until the delay has passed and the result is stored.
void MaxSdk::InitializeSdk() {
  Record("InitializeSdk");
  SimState& s = State();
  double delay;
  {
    std::lock_guard lock(s.mutex);
    // The flag stays set after a failed start too, so only Reset allows another attempt.
    if (s.initializeCalled) {
      engine::Log::Warning("[AppLovin MAX] InitializeSdk: the SDK is already starting");
      return;
    }
    s.initializeCalled = true;
    delay = s.settings.startDelaySeconds;
    // Just a warning at this point: the key is checked again when the delay ends, so one set in
    // the meantime still counts.
    if (s.sdkKey.empty()) engine::Log::Warning("[AppLovin MAX] InitializeSdk: no SDK key was set");
  }
  After(delay, [] {
    SdkConfiguration configuration;
    {
      std::lock_guard lock(State().mutex);
      const bool ok = State().settings.startSucceeds && !State().sdkKey.empty();
      State().initialized = ok;
      configuration.IsSuccessfullyInitialized = ok;
      configuration.ConsentDialogState = State().settings.consentDialogState;
      configuration.CountryCode = State().settings.countryCode;
    }
    // Raised for a failed start as well; handlers must look at IsSuccessfullyInitialized.
    Deliver([configuration] { MaxSdkCallbacks::OnSdkInitializedEvent().Raise(configuration); });
  });
}

bool MaxSdk::IsInitialized() {
  std::lock_guard lock(State().mutex);
  return State().initialized;
}

SdkConfiguration MaxSdk::GetSdkConfiguration() {
  std::lock_guard lock(State().mutex);
  SdkConfiguration configuration;
  configuration.IsSuccessfullyInitialized = State().initialized;
  configuration.ConsentDialogState = State().settings.consentDialogState;
  // The country stays empty until a successful start, while the consent dialog state can be read
  // earlier.
  configuration.CountryCode = State().initialized ? State().settings.countryCode : "";
  return configuration;
}

void MaxSdk::SetMuted(bool muted) {
  Record("SetMuted", {Bool(muted)});
  std::lock_guard lock(State().mutex);
  State().muted = muted;
}

void MaxSdk::SetCreativeDebuggerEnabled(bool enabled) {
  Record("SetCreativeDebuggerEnabled", {Bool(enabled)});
}

void MaxSdk::ShowMediationDebugger() {
  Record("ShowMediationDebugger");
  engine::Log::Plain("[AppLovin MAX] The mediation debugger would open here");
}

void MaxSdk::SetHasUserConsent(bool hasUserConsent) {
  Record("SetHasUserConsent", {Bool(hasUserConsent)});
  std::lock_guard lock(State().mutex);
  State().hasUserConsent = hasUserConsent ? 1 : 0;
}

std::string MaxSdk::Version() {
  std::lock_guard lock(State().mutex);
  return State().settings.version;
}

// --- Full-screen kinds ---

void MaxSdk::LoadRewardedAd(const std::string& adUnitId) {
  // The load, readiness and show calls of the three kinds share one implementation and differ in
  // the kind and the recorded name.
  LoadFullscreen(FullscreenKind::Rewarded, "LoadRewardedAd", adUnitId);
}
bool MaxSdk::IsRewardedAdReady(const std::string& adUnitId) {
  return IsReady(FullscreenKind::Rewarded, adUnitId);
}
void MaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                            const std::string& customData) {
  ShowFullscreen(FullscreenKind::Rewarded, "ShowRewardedAd", adUnitId, placement, customData);
}
void MaxSdk::LoadInterstitial(const std::string& adUnitId) {
  LoadFullscreen(FullscreenKind::Interstitial, "LoadInterstitial", adUnitId);
}
bool MaxSdk::IsInterstitialReady(const std::string& adUnitId) {
  return IsReady(FullscreenKind::Interstitial, adUnitId);
}
void MaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                              const std::string& customData) {
  ShowFullscreen(FullscreenKind::Interstitial, "ShowInterstitial", adUnitId, placement, customData);
}
void MaxSdk::LoadAppOpenAd(const std::string& adUnitId) {
  LoadFullscreen(FullscreenKind::AppOpen, "LoadAppOpenAd", adUnitId);
}
bool MaxSdk::IsAppOpenAdReady(const std::string& adUnitId) {
  return IsReady(FullscreenKind::AppOpen, adUnitId);
}
void MaxSdk::ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                           const std::string& customData) {
  ShowFullscreen(FullscreenKind::AppOpen, "ShowAppOpenAd", adUnitId, placement, customData);
}

// --- Ad views ---

void MaxSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  Record("CreateBanner", {adUnitId, BannerPositionName(position)});
  // The position is only recorded; the view keeps a default layout, and that is what
  // GetBannerLayout bases its answer on.
  CreateView(true, adUnitId, {});
}

void MaxSdk::CreateBanner(const std::string& adUnitId, float x, float y) {
  Record("CreateBanner", {adUnitId, Float(x), Float(y)});
  AdViewLayout layout;
  layout.x = x;
  layout.y = y;
  CreateView(true, adUnitId, layout);
}

void MaxSdk::SetBannerWidth(const std::string& adUnitId, float width) {
  Record("SetBannerWidth", {adUnitId, Float(width)});
  std::lock_guard lock(State().mutex);
  // Without a banner of that unit the width is dropped, not remembered for a later create.
  if (AdView* view = FindView(State().banners, adUnitId)) view->layout.width = width;
}

void MaxSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                     const std::string& value) {
  Record("SetBannerExtraParameter", {adUnitId, key, value});
}

void MaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, AdViewColor color) {
  Record("SetBannerBackgroundColor",
         {adUnitId, fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a)});
}

void MaxSdk::SetBannerCustomData(const std::string& adUnitId, const std::string& customData) {
  Record("SetBannerCustomData", {adUnitId, customData});
}

void MaxSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
  Record("SetBannerPlacement", {adUnitId, placement});
  std::lock_guard lock(State().mutex);
  // Applies to ads loaded from now on; an ad already in the view keeps the placement it was given
  // at load.
  if (AdView* view = FindView(State().banners, adUnitId)) view->placement = placement;
}

void MaxSdk::ShowBanner(const std::string& adUnitId) {
  Record("ShowBanner", {adUnitId});
  ShowView(true, adUnitId);
}

void MaxSdk::HideBanner(const std::string& adUnitId) {
  Record("HideBanner", {adUnitId});
  SetViewVisible(true, adUnitId, false);
}

void MaxSdk::DestroyBanner(const std::string& adUnitId) {
  Record("DestroyBanner", {adUnitId});
  DestroyView(true, adUnitId);
}

// Returns the stored position and width with the height from the current settings, or a default
// layout for an unknown unit.
AdViewLayout MaxSdk::GetBannerLayout(const std::string& adUnitId) {
  Record("GetBannerLayout", {adUnitId});
  std::lock_guard lock(State().mutex);
  AdView* view = FindView(State().banners, adUnitId);
  if (!view) return {};
  AdViewLayout layout = view->layout;
  layout.height = State().settings.adaptiveBannerHeight;
  return layout;
}

void MaxSdk::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
  Record("CreateMRec", {adUnitId, BannerPositionName(position)});
  CreateView(false, adUnitId, {});
}

void MaxSdk::SetMRecCustomData(const std::string& adUnitId, const std::string& customData) {
  Record("SetMRecCustomData", {adUnitId, customData});
}

void MaxSdk::SetMRecPlacement(const std::string& adUnitId, const std::string& placement) {
  Record("SetMRecPlacement", {adUnitId, placement});
  std::lock_guard lock(State().mutex);
  // As with banners, it needs an existing view and takes effect at the next load.
  if (AdView* view = FindView(State().mrecs, adUnitId)) view->placement = placement;
}

void MaxSdk::ShowMRec(const std::string& adUnitId) {
  Record("ShowMRec", {adUnitId});
  ShowView(false, adUnitId);
}

void MaxSdk::HideMRec(const std::string& adUnitId) {
  Record("HideMRec", {adUnitId});
  SetViewVisible(false, adUnitId, false);
}

void MaxSdk::DestroyMRec(const std::string& adUnitId) {
  Record("DestroyMRec", {adUnitId});
  DestroyView(false, adUnitId);
}

float MaxSdkUtils::GetScreenDensity() {
  std::lock_guard lock(State().mutex);
  return State().settings.screenDensity;
}

// The width is ignored; the height is the same setting that GetBannerLayout reports.
float MaxSdkUtils::GetAdaptiveBannerHeight(float /*width*/) {
  std::lock_guard lock(State().mutex);
  return State().settings.adaptiveBannerHeight;
}

// --- The simulator ---

const char* FullscreenKindFormat(FullscreenKind kind) {
  switch (kind) {
    case FullscreenKind::Interstitial:
      return "INTER";
    case FullscreenKind::AppOpen:
      return "APPOPEN";
    case FullscreenKind::Rewarded:
      // Leaves the switch for the shared return below, so a value outside the enum also yields a
      // string.
      break;
  }
  return "REWARDED";
}

std::string MaxCall::Text() const {
  // Arguments are joined without quotes: a ShowBanner call for unit abc reads "ShowBanner(abc)",
  // and a call without arguments ends in "()".
  return name + "(" + fmt::format("{}", fmt::join(args, ", ")) + ")";
}

MaxSimulatorSettings MaxSimulator::Settings() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

void MaxSimulator::SetSettings(const MaxSimulatorSettings& settings) {
  std::lock_guard lock(State().mutex);
  // Reseeds only when the seed changes, so adjusting another setting midway doesn't restart the
  // random sequence.
  if (settings.seed != State().settings.seed) State().random.seed(settings.seed);
  State().settings = settings;
}

void MaxSimulator::SetPresenter(Presenter presenter) {
  std::lock_guard lock(State().mutex);
  // Affects later shows; a running one already holds its own copy.
  State().presenter = std::move(presenter);
}

std::vector<MaxCall> MaxSimulator::Calls() {
  std::lock_guard lock(State().mutex);
  return State().calls;
}

size_t MaxSimulator::Count(const std::string& name) {
  // Takes no lock here because CallsNamed does, and locking twice would deadlock.
  return CallsNamed(name).size();
}

std::vector<MaxCall> MaxSimulator::CallsNamed(const std::string& name) {
  std::lock_guard lock(State().mutex);
  std::vector<MaxCall> found;
  for (const auto& call : State().calls)
    if (call.name == name) found.push_back(call);
  return found;
}

void MaxSimulator::ClearCalls() {
  std::lock_guard lock(State().mutex);
  State().calls.clear();
}

bool MaxSimulator::Muted() {
  std::lock_guard lock(State().mutex);
  return State().muted;
}

std::string MaxSimulator::SdkKey() {
  std::lock_guard lock(State().mutex);
  return State().sdkKey;
}

std::string MaxSimulator::UserId() {
  std::lock_guard lock(State().mutex);
  return State().userId;
}

int MaxSimulator::HasUserConsent() {
  std::lock_guard lock(State().mutex);
  return State().hasUserConsent;
}

bool MaxSimulator::FullscreenShowing() {
  std::lock_guard lock(State().mutex);
  return State().fullscreenShowing;
}

void MaxSimulator::WaitIdle() {
  // Covers answers posted to the SDK thread, not delays still pending in After or answers posted
  // to the main thread.
  State().thread.WaitIdle();
}

// Returns the simulator to its starting state, dropping recorded calls, views, ads and callback
// subscriptions.
void MaxSimulator::Reset() {
  // Must come before the lock: the thread's pending answers need the mutex, so waiting while
  // holding it would never end.
  WaitIdle();
  SimState& s = State();
  std::lock_guard lock(s.mutex);
  // Invalidates delayed actions and answers that the wait above doesn't cover; they compare epochs
  // and return.
  ++s.epoch;
  s.settings = MaxSimulatorSettings{};
  // MaxAdOverlay has to be installed again after a reset.
  s.presenter = nullptr;
  // Reseeded even if the seed is unchanged, so each run after a reset draws the same sequence.
  s.random.seed(s.settings.seed);
  s.calls.clear();
  s.initializeCalled = false;
  s.initialized = false;
  s.muted = false;
  s.hasUserConsent = -1;
  s.sdkKey.clear();
  s.userId.clear();
  s.fullscreenShowing = false;
  s.creativeSerial = 0;
  for (int k = 0; k < 3; ++k) {
    s.loading[k].clear();
    s.ready[k].clear();
  }
  s.banners.clear();
  s.mrecs.clear();
  MaxSdkCallbacks::ClearAll();
}

}  // namespace platform::applovin
