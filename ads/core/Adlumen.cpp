/*
 * Runs ad start-up as a chain of callbacks: Initialize waits for Tunara, AfterRemoteSettings waits
 * for Hoardly, AfterPrerequisites starts the registered service and OnServiceReady initializes the
 * units. A service must therefore be registered before Initialize runs. The units, service
 * pointer, store and connections live in the newest ModuleState, which the static accessors reach
 * through Held. Later stages and event handlers check retired_ first, so a module replaced by a
 * test reset does nothing when an old callback arrives.
 */
#include "ads/core/Adlumen.h"

#include <algorithm>

#include "ads/core/AdlumenDebugger.h"
#include "ads/core/AdlumenFullscreenAdWrapper.h"
#include "ads/core/FacadeFullScreenAds.h"
#include "ads/core/FacadePartialScreenAds.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/hoardly/Hoardly.h"
#include "framework/logging/LogManager.h"
#include "framework/managers/GlobalEventsManager.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/utilities/AdIdUtility.h"
#include "framework/utilities/DateTimeUtility.h"
#include "framework/utilities/MainThreadDispatcher.h"
#include "framework/vaulty/VaultyPreferences.h"
#include "services/analytics/tunara/Tunara.h"

namespace CorvellaGames::AdlumenModule {
namespace {

using Kitsmith::InitializationResult;
using Kitsmith::Managers::InternetConnectionManager;
using Kitsmith::Managers::NetworkReachability;
using Kitsmith::Utilities::DateTimeUtility;
using VaultyModule::DateTime;

// What the module keeps for the run: the units, the service and the store. A replayed launch
// (tests) makes a new one and keeps the old alive, since callbacks may still point into it.
struct ModuleState {
  BannerAd banner;
  InterstitialAd interstitial;
  RewardedVideoAd rewardedVideo;
  AppOpenAd appOpen;
  MrecAd mrec;
  IMediationService* service = nullptr;
  // Stays null until Store is first called.
  std::unique_ptr<VaultyModule::VaultyPreferences> store;
  // False until StartTesterCheck finds the device's id in the settings list.
  bool isTesterDevice = false;
  // Subscriptions whose handlers point at the module; ResetForTests disconnects them.
  std::vector<Kitsmith::Utilities::Connection> connections;
};

// The list is allocated once and not freed, so no unit or store is destroyed at process exit while
// a callback may still reach it.
std::vector<std::unique_ptr<ModuleState>>& KeptStates() {
  static auto* kept = new std::vector<std::unique_ptr<ModuleState>>();
  return *kept;
}

// The last entry is the current one; the first call creates it, so callers need no null check.
ModuleState& Held() {
  auto& kept = KeptStates();
  if (kept.empty()) kept.push_back(std::make_unique<ModuleState>());
  return *kept.back();
}

}  // namespace

Adlumen::Adlumen() : logger_(&CorvellaGames::Utilities::LogManager::GetLogger("Adlumen")) {
  Held();  // the units exist before any other use of the module
}

Adlumen& Adlumen::Instance() {
  return Kitsmith::ResettableInstance<Adlumen>::Get();
}

// Disconnects everything the old state listens to before a new state becomes current, because Held
// returns the new one from the push onward.
void Adlumen::ResetForTests() {
  ModuleState& old = Held();
  for (auto& c : old.connections) c.Disconnect();
  old.banner.Disconnect();
  old.interstitial.Disconnect();
  old.rewardedVideo.Disconnect();
  old.appOpen.Disconnect();
  old.mrec.Disconnect();
  KeptStates().push_back(std::make_unique<ModuleState>());
  // Must come before the Reset below, while Instance still returns the module being replaced.
  Instance().retired_ = true;
  Kitsmith::ResettableInstance<Adlumen>::Reset();
  AdlumenFullscreenAdWrapper::ResetForTests();
  AdlumenDebugger& page = AdlumenDebugger::Instance();
  page.banner = page.interstitial = page.rewardedVideo = page.appOpen = page.mrec = {};
}

CorvellaGames::Utilities::ILog& Adlumen::Logger() {
  return *logger_;
}
CorvellaGames::Utilities::ILog& Adlumen::Log() {
  return Instance().Logger();
}

const AdlumenConfig& Adlumen::Settings() {
  if (const AdlumenConfig* config = Config()) return *config;
  // Built once and kept, so the returned reference stays valid when there is no asset.
  static const AdlumenConfig defaults;
  return defaults;
}

// The debug page is set up before the asset check, so it exists even when ads stay off. The asset
// goes to Tunara before Initialize, which may have to wait for Tunara.
void Adlumen::Inject() {
  Instance().InitializeDebugger();
  AdlumenConfig* config = Config();
  if (!config) {
    Log().Error("The settings asset Config/AdlumenConfig is missing; ads stay off.");
    return;
  }
  TunaraModule::Tunara::RegisterConfig(config);
  if (config->AutoInitialize) {
    Log().Info("Auto Initializing");
    Instance().Initialize();
  }
}

void Adlumen::RegisterService(IMediationService* service) {
  SJ_MAIN_THREAD_ONLY("Adlumen::RegisterService");
  ModuleState& state = Held();
  if (!state.service) state.service = service;
  // Names the service that is kept, so a second registration logs the first service's name again.
  if (state.service) Log().Debug("Registering Service: " + state.service->TypeName());
}

IMediationService* Adlumen::Service() {
  return Held().service;
}

void Adlumen::OpenDebugMenu() {
  if (IMediationService* service = Service()) service->OpenDebugMenu();
}

BannerAd& Adlumen::Banner() {
  return Held().banner;
}
InterstitialAd& Adlumen::Interstitial() {
  return Held().interstitial;
}
RewardedVideoAd& Adlumen::RewardedVideo() {
  return Held().rewardedVideo;
}
AppOpenAd& Adlumen::AppOpen() {
  return Held().appOpen;
}
MrecAd& Adlumen::Mrec() {
  return Held().mrec;
}
bool Adlumen::IsTesterDevice() {
  return Held().isTesterDevice;
}

// Opens the store on first use and leaves it with the current state, so a replayed launch opens
// its own.
VaultyModule::VaultyPreferences& Adlumen::Store() {
  ModuleState& state = Held();
  if (!state.store) state.store = VaultyModule::Vaulty::Preferences(kStoreId, {}, false);
  return *state.store;
}

bool Adlumen::FirstSession() {
  // A missing key means first session. OnSave stores false, so the answer can change within the
  // first run, not just at the next launch.
  return Store().Get<bool>("FirstSession", true);
}
void Adlumen::SetFirstSession(bool value) {
  Store().Set("FirstSession", value);
}
double Adlumen::CumulativeRevenue() {
  return Store().Get<double>("CumulativeRevenue", 0.0);
}
void Adlumen::SetCumulativeRevenue(double dollars) {
  Store().Set("CumulativeRevenue", dollars);
}
int32_t Adlumen::BannerImpressionCount() {
  return Store().Get<int32_t>("BannerImpressionCount", 0);
}
void Adlumen::SetBannerImpressionCount(int32_t count) {
  Store().Set("BannerImpressionCount", count);
}
int32_t Adlumen::InterstitialImpressionCount() {
  return Store().Get<int32_t>("InterstitialImpressionCount", 0);
}
void Adlumen::SetInterstitialImpressionCount(int32_t count) {
  Store().Set("InterstitialImpressionCount", count);
}
int32_t Adlumen::RewardedImpressionCount() {
  return Store().Get<int32_t>("RewardedImpressionCount", 0);
}
void Adlumen::SetRewardedImpressionCount(int32_t count) {
  Store().Set("RewardedImpressionCount", count);
}

Adlumen::TimePoint Adlumen::NextShowTime(const char* key) {
  auto& store = Store();
  // With nothing stored, each call returns a new current time, not one fixed at the first call.
  if (!store.Has(key)) return DateTimeUtility::UtcNow();
  return store.Get<DateTime>(key, DateTime::FromSystemClock(DateTimeUtility::UtcNow()))
      .ToSystemClock();
}

void Adlumen::SetNextShowTime(const char* key, TimePoint time) {
  Store().Set(key, DateTime::FromSystemClock(time));
}

// Keeps the callback for OnServiceReady to answer later; only a missing service is answered at
// once. The callback is called without a check, so it must be callable.
void Adlumen::Initialize(SetResult setResult) {
  SJ_MAIN_THREAD_ONLY("Adlumen::Initialize");
  if (retired_) return;
  setResultCallback_ = std::move(setResult);
  if (!Service()) {
    // Set before the callback runs, so a caller told of the failure can already read its reason.
    SetFailureReason(Kitsmith::FailureReason::NoService);
    Logger().Error("There isn't any adlumen service registered. Please import a adlumen service");
    setResultCallback_(InitializationResult::FailedToInitialize);
    return;
  }
  TunaraModule::Tunara& tunara = TunaraModule::Tunara::Instance();
  if (!tunara.Ready()) {
    Logger().Warn("Tunara is required for Adlumen. Will continue after Tunara initialization");
    // The result is ignored: start-up goes on whether or not Tunara succeeded. Hoardly is treated
    // the same way in the next stage.
    tunara.WhenReady([this](InitializationResult) { AfterRemoteSettings(); });
    return;
  }
  AfterRemoteSettings();
}

void Adlumen::AfterRemoteSettings() {
  if (retired_) return;
  HoardlyModule::Hoardly& hoardly = HoardlyModule::Hoardly::Instance();
  if (!hoardly.Ready()) {
    Logger().Warn("Hoardly is required for Adlumen. Will continue after Hoardly initialization");
    hoardly.WhenReady([this](InitializationResult) { AfterPrerequisites(); });
    return;
  }
  AfterPrerequisites();
}

// Last stage before the service. The tester check and the service start may both finish later, so
// the wrapper is initialized without waiting for either.
void Adlumen::AfterPrerequisites() {
  if (retired_) return;
  StartTesterCheck();
  StartService();
  AdlumenFullscreenAdWrapper::Initialize();
}

void Adlumen::StartService() {
  IMediationService* service = Service();
  Logger().Debug("Initializing Service: " + service->TypeName());
  // Subscribed before the service starts, so a network change may arrive early; the handler drops
  // it until the service is ready.
  Held().connections.push_back(InternetConnectionManager::NetworkReachabilityChanged().Add(
      [this](NetworkReachability r) { OnNetworkReachabilityChanged(r); }));
  service->Initialize();
  service->WhenReady([this](InitializationResult result) { OnServiceReady(result); });
}

// A failure ends here: the units are not initialized, and the Save event is not subscribed, so
// this run does not clear the first session flag.
void Adlumen::OnServiceReady(InitializationResult result) {
  if (retired_) return;
  IMediationService* service = Service();
  if (result != InitializationResult::Initialized) {
    Logger().Error(service->TypeName() + " Service initialization failed.");
    SetFailureReason(Kitsmith::FailureReason::ThirdParty);
    setResultCallback_(InitializationResult::FailedToInitialize);
    return;
  }
  Held().connections.push_back(
      Kitsmith::Managers::GlobalEventsManager::Save().Subscribe([this] { OnSave(); }));
  // The caller hears of success before the units below are initialized, so its callback cannot
  // count on them yet.
  setResultCallback_(result);
  Logger().Debug("Initializing ads...");
  Banner().Initialize();
  Interstitial().Initialize();
  RewardedVideo().Initialize();
  AppOpen().Initialize();
  Mrec().Initialize();
  const AdlumenConfig& settings = Settings();
  // A cap of zero or less adds no subscription. This is decided once, so raising the cap from zero
  // later has no effect in this run.
  if (settings.RewardedVideoInterstitialCap > 0)
    Held().connections.push_back(RewardedVideo().Closed().Add(
        [this](bool watched) { OnRewardedVideoClosedForCap(watched); }));
  if (settings.AutoLoadRewardedVideoAfterInit) {
    Logger().Debug(
        "AutoLoadRewardedVideoAfterInit is enabled. Loading rewarded video automatically.");
    // Comes after all units are initialized, since a load may lead to events on them.
    RewardedVideo().Load();
  }
}

// Applies whether or not the video was watched to the end. The cap's length is read again at each
// close.
void Adlumen::OnRewardedVideoClosedForCap(bool) {
  if (retired_) return;
  TimePoint next =
      DateTimeUtility::UtcNow() + std::chrono::seconds(Settings().RewardedVideoInterstitialCap);
  // Only ever moves the time later. With a cap of 30 s and a close at 12:00:00, a stored 12:00:10
  // becomes 12:00:30, while a stored 12:01:00 stays.
  if (next > Interstitial().NextShowTime()) Interstitial().SetNextShowTime(next);
}

void Adlumen::OnNetworkReachabilityChanged(NetworkReachability reachability) {
  if (retired_) return;
  // Every state other than NotReachable counts as online, whatever the kind of connection.
  bool online = reachability != NetworkReachability::NotReachable;
  Logger().Debug(std::string("Game is ") + (online ? "ONLINE" : "OFFLINE"));
  IMediationService* service = Service();
  // Before the service is ready nothing is loaded here; the first load is left to OnServiceReady
  // and its setting.
  if (!online || !service || !service->Ready()) return;
  // The banner, interstitial, app-open and MREC kinds are not served in this game.
  if (!RewardedVideo().IsShowing() && !RewardedVideo().IsLoaded()) {
    // This reload does not depend on the auto-load settings; an ad that is loaded or showing is
    // left alone.
    Logger().Debug("Reloading rewarded video after being online");
    RewardedVideo().Load();
  }
}

void Adlumen::OnSave() {
  if (retired_) return;
  // Cleared before the Save below, so the flag is written together with the counters and caps.
  SetFirstSession(false);
  Store().Save();
}

// The settings are read when the id arrives, not when the check starts. A missing and an empty id
// are treated alike and leave the tester flag false.
void Adlumen::StartTesterCheck() {
  Kitsmith::Utilities::AdIdUtility::FetchAndDo([](const std::optional<std::string>& id) {
    std::string text;
    if (!id || id->empty()) {
      text = "Ad ID is invalid.";
    } else {
      const auto& ids = Settings().TestDeviceIds;
      // Exact comparison, so an id in another letter case does not match.
      if (std::find(ids.begin(), ids.end(), *id) != ids.end()) {
        Held().isTesterDevice = true;
        text = "Ad ID is in the testers list.";
      } else {
        text = "Ad ID isn't in the testers list.";
      }
    }
    // The text is captured by value because the local is gone when the posted log line runs.
    Kitsmith::Utilities::MainThreadDispatcher::Enqueue([text] { Log().Debug(text); });
  });
}

}  // namespace CorvellaGames::AdlumenModule
