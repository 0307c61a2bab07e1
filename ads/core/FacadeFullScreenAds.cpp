/*
 * Puts rewarded video, interstitial and app-open ads in front of the service unit that shows them.
 * Initialize subscribes once to the service unit's events, and the handlers pass them on to this
 * unit's own subscribers, send analytics, restore the banner, and load again after a failure or a
 * close. The rewarded unit also keeps one waiting request and answers it in a later frame; the
 * interstitial and app-open units each have a next show time kept in Adlumen. The service unit is
 * looked up at each call, so a unit without a service counts as disabled.
 */
#include "ads/core/FacadeFullScreenAds.h"

#include "ads/core/AdFormat.h"
#include "ads/core/Adlumen.h"
#include "ads/core/AdlumenUtility.h"
#include "ads/core/FacadePartialScreenAds.h"
#include "engine/MainThread.h"
#include "engine/time/Time.h"
#include "framework/utilities/DateTimeUtility.h"

namespace CorvellaGames::AdlumenModule {
namespace {

using Kitsmith::Utilities::DateTimeUtility;

// Runs the action in a frame after the current one (never inside the calling frame).
void RunInLaterFrame(std::function<void()> action, uint64_t callFrame) {
  // A posted action may still run in the calling frame, so the frame number is tested and the
  // action posted again until it has moved on: called in frame 100, it is put back while the count
  // is 100 and runs at 101.
  engine::MainThread::Post([action = std::move(action), callFrame]() mutable {
    if (engine::Time::FrameCount() <= callFrame) {
      RunInLaterFrame(std::move(action), callFrame);
      return;
    }
    action();
  });
}

}  // namespace

// Shared by the three kinds.

bool FacadeFullScreenAd::Enabled() const {
  // The null test stands before the calls on the unit, so without a service this is false instead
  // of a crash. Load and the interstitial and app-open Show rely on it: once it is true, they use
  // ServiceUnit() without a test of their own.
  IAdFullScreen* unit = ServiceUnit();
  return Adlumen::Instance().Ready() && unit && unit->Enabled() && Served();
}
bool FacadeFullScreenAd::IsLoaded() const {
  IAdFullScreen* unit = ServiceUnit();
  return unit && unit->IsLoaded();
}
bool FacadeFullScreenAd::IsLoading() const {
  IAdFullScreen* unit = ServiceUnit();
  return unit && unit->IsLoading();
}
bool FacadeFullScreenAd::IsShowing() const {
  IAdFullScreen* unit = ServiceUnit();
  return unit && unit->IsShowing();
}
AdDTOPtr FacadeFullScreenAd::Data() const {
  IAdFullScreen* unit = ServiceUnit();
  return unit ? unit->Data() : nullptr;
}
AdRevenueDTOPtr FacadeFullScreenAd::RevenueData() const {
  IAdFullScreen* unit = ServiceUnit();
  return unit ? unit->RevenueData() : nullptr;
}
AdErrorDTOPtr FacadeFullScreenAd::ErrorData() const {
  IAdFullScreen* unit = ServiceUnit();
  return unit ? unit->ErrorData() : nullptr;
}

void FacadeFullScreenAd::Info(const char* what) const {
  Adlumen::Log().Info(std::string(KindName()) + " " + what);
}

void FacadeFullScreenAd::Initialize() {
  SJ_MAIN_THREAD_ONLY("FacadeFullScreenAd::Initialize");
  if (initialized_) return;
  // Set before the enabled test, so the first call decides: the service has to be registered and
  // the module ready by then, or the unit stays without subscriptions.
  initialized_ = true;
  if (!Enabled()) {
    Info("is disabled");
    return;
  }
  IAdFullScreen& unit = *ServiceUnit();
  Listen(unit.Loaded(), [this] { OnLoaded(); });
  Listen(unit.FailedToLoad(), [this] { OnFailedToLoad(); });
  Listen(unit.Shown(), [this](AdDTOPtr record) { OnShown(std::move(record)); });
  Listen(unit.FailedToShow(), [this] { OnFailedToShowFromService(); });
  Listen(unit.Clicked(), [this] { clicked_.Raise(); });
  Listen(unit.Closed(), [this](bool watched) { OnClosedFromService(watched); });
  Listen(unit.LoadedStatusChanged(), [this] { loadedStatusChanged_.Raise(); });
  Listen(unit.AdDataObtained(), [this](AdDTOPtr record) { OnAdDataObtained(std::move(record)); });
  Listen(unit.ErrorDataObtained(), [this](AdDTOPtr record, AdErrorDTOPtr error) {
    OnErrorDataObtained(std::move(record), std::move(error));
  });
  Listen(unit.RevenueDataObtained(), [this](AdDTOPtr record, AdRevenueDTOPtr revenue) {
    OnRevenueDataObtained(std::move(record), std::move(revenue));
  });
  AfterInitialize();
}

void FacadeFullScreenAd::Load() {
  SJ_MAIN_THREAD_ONLY("FacadeFullScreenAd::Load");
  if (!Enabled()) {
    Info("is disabled");
    return;
  }
  if (IsLoaded()) {
    Info("is already loaded");
    return;
  }
  ServiceUnit()->Load();
}

void FacadeFullScreenAd::OnLoaded() {
  loaded_.Raise();
  retryAttempt_ = 0;
}

void FacadeFullScreenAd::OnFailedToLoad() {
  // Raised before the retry is scheduled, so a subscriber that sets the retry attempt to 0 brings
  // the wait back to 2 seconds.
  failedToLoad_.Raise();
  ScheduleRetry(ClassName());
}

void FacadeFullScreenAd::OnAdDataObtained(AdDTOPtr record) {
  AdlumenUtility::SendAdData(record);
  if (RaisesAdData()) adDataObtained_.Raise(record);
}

void FacadeFullScreenAd::OnErrorDataObtained(AdDTOPtr record, AdErrorDTOPtr error) {
  errorDataObtained_.Raise(record, error);
  AdlumenUtility::SendAdErrorData(record, error);
}

void FacadeFullScreenAd::OnRevenueDataObtained(AdDTOPtr record, AdRevenueDTOPtr revenue) {
  revenueDataObtained_.Raise(record, revenue);
  // Has to come before the revenue pipeline, whose last step compares the impression counters with
  // the thresholds; this impression must already be in them.
  CountImpression();
  AdRevenueSettings lists = RevenueSettings();
  AdlumenUtility::ProcessAndSendRevenueData(record, revenue, lists.ecpmThresholds,
                                            lists.cumulativeThresholds, lists.customEvents);
}

// Rewarded video.

IAdFullScreen* RewardedVideoAd::ServiceUnit() const {
  IMediationService* service = Adlumen::Service();
  return service ? service->RewardedVideo() : nullptr;
}

const char* RewardedVideoAd::Format() const {
  return AdFormat::RewardedVideo;
}

AdRevenueSettings RewardedVideoAd::RevenueSettings() const {
  const AdlumenConfig& c = Adlumen::Settings();
  return {&c.RewardedVideoEcpmEventThresholds, &c.RewardedVideoCumulativeRevenueEventThresholds,
          &c.CustomRewardedVideoRevenueEventsToFirebase};
}

void RewardedVideoAd::CountImpression() {
  Adlumen::SetRewardedImpressionCount(Adlumen::RewardedImpressionCount() + 1);
}

void RewardedVideoAd::Show(Action onSuccess, Action onFail,
                           const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("RewardedVideoAd::Show");
  // A request still waiting is replaced: it hears its failure.
  if (pending_) Answer(false);
  IAdFullScreen* unit = ServiceUnit();
  // The failure is posted, not called, so the caller does not get its callback while still inside
  // Show.
  if (!unit || !Enabled()) {
    Info("is disabled");
    if (onFail) RunInLaterFrame(std::move(onFail), engine::Time::FrameCount());
    return;
  }
  // Callbacks and flag are set before the service is called, in case it reports a failure or a
  // close from inside its Show; Answer would otherwise find nothing.
  onWatched_ = std::move(onSuccess);
  onAborted_ = std::move(onFail);
  pending_ = true;
  unit->Show(adTag);
}

// Ends the waiting request with one of its two callbacks and drops the other. The slots are
// emptied before the callback runs in a later frame, so it can start a new request without losing
// that one's callbacks.
void RewardedVideoAd::Answer(bool success) {
  Action answer = success ? std::move(onWatched_) : std::move(onAborted_);
  onWatched_ = nullptr;
  onAborted_ = nullptr;
  pending_ = false;
  if (answer) RunInLaterFrame(std::move(answer), engine::Time::FrameCount());
}

void RewardedVideoAd::OnShown(AdDTOPtr record) {
  record = FilledRecord(std::move(record), ServiceUnit(), AdFormat::RewardedVideo);
  shown_.Raise(record);
  // Remembered for the close, when the banner is already hidden and can no longer tell whether it
  // was showing. A banner the game had hidden itself therefore stays hidden.
  willHideBannerOnShown_ = Adlumen::Banner().IsShowing();
  if (willHideBannerOnShown_) {
    Adlumen::Banner().Hide();
    AdlumenUtility::SendAdAction(AdAction::Shown, record);
  }
}

void RewardedVideoAd::OnFailedToShowFromService() {
  // Answer only posts the callback, so the subscribers of failedToShow_ hear of the failure before
  // the requester does.
  if (pending_) Answer(false);
  failedToShow_.Raise();
  AutoLoadAfterClose();
}

// The watched flag decides between onSuccess and onFail. Data() is read before the automatic load,
// which could fill the record with the next ad.
void RewardedVideoAd::OnClosedFromService(bool watched) {
  if (pending_) Answer(watched);
  if (willHideBannerOnShown_) Adlumen::Banner().Show(std::nullopt);
  closed_.Raise(watched);
  AdlumenUtility::SendAdAction(AdAction::Watched, Data());
  AutoLoadAfterClose();
}

void RewardedVideoAd::AutoLoadAfterClose() {
  if (!Adlumen::Settings().AutoLoadRewardedVideoAfterClose) return;
  Adlumen::Log().Debug(
      "AutoLoadRewardedVideoAfterClose is enabled. Loading rewarded video automatically.");
  Load();
}

// Interstitial and app-open.

double CappedFullScreenAd::Cooldown() const {
  return std::chrono::duration<double>(NextShowTime() - DateTimeUtility::UtcNow()).count();
}

IAdCapHandler::TimePoint CappedFullScreenAd::NextShowTime() const {
  return Adlumen::NextShowTime(NextShowTimeKey());
}

void CappedFullScreenAd::SetNextShowTime(TimePoint time) {
  Adlumen::SetNextShowTime(NextShowTimeKey(), time);
}

void CappedFullScreenAd::LogNextShowTime() const {
  Adlumen::Log().Debug(std::string(NextShowTimeKey()) + " is " +
                       AdlumenUtility::InvariantDateTime(NextShowTime()));
}

// In the first session the first show is held back by FirstShowCap seconds from now; in later
// sessions the stored time stands.
void CappedFullScreenAd::AfterInitialize() {
  if (Adlumen::FirstSession())
    SetNextShowTime(DateTimeUtility::UtcNow() + std::chrono::seconds(FirstShowCap()));
  LogNextShowTime();
}

// Serves both a failure from the service and a Show refused by the cooldown in
// InterstitialAd::Show. During the cooldown it raises capped_ and loads nothing; otherwise it
// fetches a new ad if automatic loading is on.
void CappedFullScreenAd::OnFailedToShowFromService() {
  failedToShow_.Raise();
  if (Cooldown() > 0.0) {
    WarnCapped();
    capped_.Raise();
  } else if (AutoLoadAfterClose()) {
    Load();
  }
}

void CappedFullScreenAd::OnClosedFromService(bool) {
  bool autoLoad = AutoLoadAfterClose();
  if (autoLoad) {
    // Set before closed_ is raised, so Cooldown() already counts the new wait when subscribers
    // run. Closing at 12:00:00 with a cap of 60 gives 12:01:00.
    SetNextShowTime(DateTimeUtility::UtcNow() + std::chrono::seconds(ShowCap()));
    LogNextShowTime();
  }
  ShowBannerAgain();
  // The service's watched flag is ignored for these formats, and subscribers get true for each
  // close.
  closed_.Raise(true);
  AdlumenUtility::SendAdAction(AdAction::Watched, Data());
  if (autoLoad) {
    LogAutoLoad();
    Load();
  }
}

IAdFullScreen* InterstitialAd::ServiceUnit() const {
  IMediationService* service = Adlumen::Service();
  return service ? service->Interstitial() : nullptr;
}
const char* InterstitialAd::Format() const {
  return AdFormat::Interstitial;
}
AdRevenueSettings InterstitialAd::RevenueSettings() const {
  const AdlumenConfig& c = Adlumen::Settings();
  return {&c.InterstitialEcpmEventThresholds, &c.InterstitialCumulativeRevenueEventThresholds,
          &c.CustomInterstitialRevenueEventsToFirebase};
}
void InterstitialAd::CountImpression() {
  Adlumen::SetInterstitialImpressionCount(Adlumen::InterstitialImpressionCount() + 1);
}
const char* InterstitialAd::NextShowTimeKey() const {
  return Adlumen::kInterstitialNextShowTimeKey;
}
int32_t InterstitialAd::FirstShowCap() const {
  return Adlumen::Settings().FirstInterstitialShowCap;
}
int32_t InterstitialAd::ShowCap() const {
  return Adlumen::Settings().InterstitialShowCap;
}
bool InterstitialAd::AutoLoadAfterClose() const {
  return Adlumen::Settings().AutoLoadInterstitialAfterClose;
}

void InterstitialAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("InterstitialAd::Show");
  if (!Enabled()) {
    Info("is disabled");
    return;
  }
  if (IsShowing()) {
    Info("is already showing");
    return;
  }
  // The refusal goes through the failure handler, so subscribers get failedToShow_ and capped_,
  // unlike the two cases above, which only log.
  if (Cooldown() > 0.0) {
    OnFailedToShowFromService();
    return;
  }
  ServiceUnit()->Show(adTag);
}

void InterstitialAd::OnShown(AdDTOPtr record) {
  record = FilledRecord(std::move(record), ServiceUnit(), AdFormat::Interstitial);
  shown_.Raise(record);
  willHideBannerOnShown_ = Adlumen::Banner().IsShowing();
  if (willHideBannerOnShown_) {
    Adlumen::Banner().Hide();
    AdlumenUtility::SendAdAction(AdAction::Shown, record);
  }
}

void InterstitialAd::WarnCapped() const {
  Adlumen::Log().Warn("Won't show interstitial. Wait " + AdlumenUtility::Invariant(Cooldown()) +
                      " seconds...");
}

void InterstitialAd::LogAutoLoad() const {
  Adlumen::Log().Debug(
      "AutoLoadInterstitialAfterClose is enabled. Loading interstitial automatically.");
}

void InterstitialAd::ShowBannerAgain() {
  if (willHideBannerOnShown_) Adlumen::Banner().Show(std::nullopt);
}

IAdFullScreen* AppOpenAd::ServiceUnit() const {
  // App-open support is optional for a service. dynamic_cast of a null pointer gives null, so a
  // missing service and one without the interface both leave the unit disabled.
  auto* handler = dynamic_cast<IAppOpenAdHandler*>(Adlumen::Service());
  return handler ? handler->AppOpen() : nullptr;
}
const char* AppOpenAd::Format() const {
  return AdFormat::AppOpen;
}
AdRevenueSettings AppOpenAd::RevenueSettings() const {
  const AdlumenConfig& c = Adlumen::Settings();
  return {&c.AppOpenEcpmEventThresholds, &c.AppOpenCumulativeRevenueEventThresholds,
          &c.CustomAppOpenRevenueEventsToFirebase};
}
const char* AppOpenAd::NextShowTimeKey() const {
  return Adlumen::kAppOpenNextShowTimeKey;
}
int32_t AppOpenAd::FirstShowCap() const {
  return Adlumen::Settings().FirstAppOpenShowCap;
}
int32_t AppOpenAd::ShowCap() const {
  return Adlumen::Settings().AppOpenShowCap;
}
bool AppOpenAd::AutoLoadAfterClose() const {
  return Adlumen::Settings().AutoLoadAppOpenAfterClose;
}

void AppOpenAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("AppOpenAd::Show");
  if (!Enabled()) {
    Info("is disabled");
    return;
  }
  if (IsShowing()) {
    Info("is already showing");
    return;
  }
  ServiceUnit()->Show(adTag);
}

void AppOpenAd::OnShown(AdDTOPtr record) {
  // Fills in a missing record first, so subscribers and the Shown event get the same non-null
  // record.
  record = FilledRecord(std::move(record), ServiceUnit(), AdFormat::AppOpen);
  shown_.Raise(record);
  AdlumenUtility::SendAdAction(AdAction::Shown, record);
}

void AppOpenAd::WarnCapped() const {
  Adlumen::Log().Error("Can't show open ads. Wait " + AdlumenUtility::Invariant(Cooldown()) +
                       " seconds...");
}

void AppOpenAd::LogAutoLoad() const {
  Adlumen::Log().Debug("AutoLoadAppOpenAfterClose is enabled. Loading open ads automatically.");
}

}  // namespace CorvellaGames::AdlumenModule
