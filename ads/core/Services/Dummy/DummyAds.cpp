/*
 * Plays the part of five ad units with no SDK behind them. A load puts a record in data_, waits in
 * a routine and ends in Loaded or in FailLoad; with no network it goes to FailLoad at once. A show
 * that its setting allows goes through BeginDisplay, which raises Shown and then the revenue
 * event. What differs between kinds sits in the constant tables, whose member pointers pick the
 * fields to read from DummyMediationService::Settings().
 */
#include "ads/core/Services/Dummy/DummyAds.h"

#include "ads/core/AdFormat.h"
#include "ads/core/Services/Dummy/DummyMediationService.h"
#include "ads/core/Services/Dummy/DummyRewardedVideoScreen.h"
#include "engine/MainThread.h"
#include "engine/app/Runner.h"
#include "framework/managers/CoroutineManager.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/utilities/DateTimeUtility.h"

namespace CorvellaGames::AdlumenModule::Services::Dummy {
namespace {

using Config = DummyMediationServiceConfig;
using Kitsmith::Managers::InternetConnectionManager;
using Kitsmith::Managers::NetworkReachability;
using Kitsmith::Utilities::DateTimeUtility;

bool Offline() {
  return InternetConnectionManager::NetworkReachability() == NetworkReachability::NotReachable;
}

// The tables are filled by position, so a field added in the middle of DummyAdKind must be added
// in all five. Lines a kind does not log are null: hidden and destroyed here, closed for banner
// and MREC. Settings are named by member pointer, not by value, so each use reads the settings in
// force at that moment.
const DummyAdKind kInterstitial = {AdFormat::Interstitial,
                                   "Dummy Interstitial Loaded",
                                   "Dummy Interstitial Load Failed",
                                   "Dummy Interstitial Shown",
                                   "Dummy Interstitial Closed",
                                   "Dummy Interstitial is failed to be shown",
                                   nullptr,
                                   nullptr,
                                   &Config::interstitialId,
                                   &Config::LoadInterstitialDelay,
                                   &Config::LoadInterstitialSuccessfully,
                                   &Config::ShowInterstitialSuccessfully};
const DummyAdKind kRewardedVideo = {AdFormat::RewardedVideo,
                                    "Dummy Rewarded Video Loaded",
                                    "Dummy Rewarded Video Load Failed",
                                    "Dummy Rewarded Video Shown",
                                    "Dummy Rewarded Video Closed",
                                    "Dummy Rewarded Video is failed to be shown",
                                    nullptr,
                                    nullptr,
                                    &Config::rewardedVideoId,
                                    &Config::LoadRewardedVideoDelay,
                                    &Config::LoadRewardedVideoSuccessfully,
                                    &Config::ShowRewardedVideoSuccessfully};
const DummyAdKind kAppOpen = {AdFormat::AppOpen,
                              "Dummy App Open Loaded",
                              "Dummy App Open Load Failed",
                              "Dummy AppOpen Shown",
                              "Dummy AppOpen Closed",
                              "Dummy AppOpen is failed to be shown",
                              nullptr,
                              nullptr,
                              &Config::appOpenId,
                              &Config::LoadAppOpenDelay,
                              &Config::LoadAppOpenSuccessfully,
                              &Config::ShowAppOpenSuccessfully};
const DummyAdKind kBanner = {AdFormat::Banner,
                             "Dummy Banner Loaded",
                             "Dummy Banner Load Failed",
                             "Dummy Banner is shown",
                             nullptr,
                             "Dummy Banner is failed to be shown",
                             "Dummy Banner is hidden",
                             "Dummy Banner is destroyed",
                             &Config::bannerId,
                             &Config::LoadBannerDelay,
                             &Config::LoadBannerSuccessfully,
                             &Config::ShowBannerSuccessfully};
const DummyAdKind kMrec = {AdFormat::Mrec,
                           "Dummy Mrec Loaded",
                           "Dummy Mrec Load Failed",
                           "Dummy Mrec is shown",
                           nullptr,
                           "Dummy Mrec is failed to be shown",
                           "Dummy Mrec is hidden",
                           "Dummy Mrec is destroyed",
                           &Config::mrecId,
                           &Config::LoadMrecDelay,
                           &Config::LoadMrecSuccessfully,
                           &Config::ShowMrecSuccessfully};

// One counter serves all units and is not reset with the service, so creative ids do not repeat
// within a run: dummy-creative-1, then dummy-creative-2.
uint64_t NextCreative() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

template <class I>
void DummyAdBase<I>::Log(const char* line, bool error) const {
  auto& logger = DummyMediationService::Instance().Logger();
  if (error)
    logger.Error(line);
  else
    logger.Info(line);
}

template <class I>
AdDTOPtr DummyAdBase<I>::NewRecord() {
  const Config& settings = DummyMediationService::Settings();
  auto record = std::make_shared<AdDTO>();
  std::string id = settings.*(kind_.id);
  // A unit id left blank in the settings, as it is by default, becomes "dummy-" plus the format
  // text.
  record->Id = id.empty() ? std::string("dummy-") + kind_.format : id;
  record->Format = kind_.format;
  record->MediationSource = "Dummy";
  record->Source = settings.NetworkName;
  record->CreativeId = "dummy-creative-" + std::to_string(NextCreative());
  record->Country = "US";
  record->NetworkPlacement = record->Id;
  record->SetEcpm(settings.ImpressionRevenue);
  return record;
}

template <class I>
void DummyAdBase<I>::StartLoadRoutine(bool partialScreen) {
  data_ = NewRecord();
  int32_t delay = DummyMediationService::Settings().*(kind_.delay);
  auto handle = Kitsmith::Coroutines::Extensions::Start(LoadRoutine(partialScreen, delay));
  // isLoading_ is tested too, so that a load which has already ended is not reported as failed a
  // second time. Load must set the flag before coming here, or this failure would go unreported.
  if (!handle && isLoading_) {
    // No routine host (the app is quitting): the load cannot end later.
    FailLoad();
  }
}

template <class I>
engine::Routine DummyAdBase<I>::LoadRoutine(bool partialScreen, int32_t delaySeconds) {
  co_await engine::WaitForSecondsRealtime{static_cast<float>(delaySeconds)};
  // Read after the wait: SetSettingsForTesting may have replaced the settings meanwhile, and a
  // reference taken earlier would then dangle. The delay came in by value, so only the outcome
  // follows new settings.
  const Config& settings = DummyMediationService::Settings();
  if (!(settings.*(kind_.loadSucceeds))) {
    if (partialScreen) isLoaded_ = false;
    FailLoad();
    co_return;
  }
  Log(kind_.loadedLine, false);
  // A full-screen Show during the wait can clear the record; the load then still ends in Loaded
  // but sends no AdDataObtained.
  if (data_) {
    data_->EndLoadingTime = DateTimeUtility::UtcNow();
    data_->WaterfallLatency = static_cast<int64_t>(delaySeconds) * 1000;
  }
  isLoaded_ = true;
  isLoading_ = false;
  loaded_.Raise();
  loadedStatusChanged_.Raise();
  // Tested again because a Loaded handler may show the ad, and a show that closes at once clears
  // data_.
  if (data_) adDataObtained_.Raise(data_);
}

template <class I>
void DummyAdBase<I>::FailLoad() {
  Log(kind_.loadFailedLine, true);
  isLoading_ = false;
  errorData_ = std::make_shared<AdErrorDTO>();
  errorData_->Reason = Offline() ? "-1009" : "204";  // no connection, no fill
  errorData_->OpType = AdOpError::Load;
  if (!data_) data_ = NewRecord();
  // The error goes out with its record before FailedToLoad, whose handler may start a new load and
  // so replace data_.
  errorDataObtained_.Raise(data_, errorData_);
  failedToLoad_.Raise();
}

template <class I>
void DummyAdBase<I>::BeginDisplay() {
  if (!data_) data_ = NewRecord();
  data_->StartDisplayingTime = DateTimeUtility::UtcNow();
  data_->EndDisplayingTime = data_->StartDisplayingTime;
  Log(kind_.shownLine, false);
  shown_.Raise(data_);
  // Each call is one paid impression with a new revenue record: a banner shown, hidden and shown
  // again raises revenue twice, 0.005 each by default.
  revenueData_ = std::make_shared<AdRevenueDTO>();
  revenueData_->SetRevenue(DummyMediationService::Settings().ImpressionRevenue);
  revenueDataObtained_.Raise(data_, revenueData_);
}

template <class I>
void DummyAdBase<I>::FailDisplay() {
  Log(kind_.showFailedLine, true);
  errorData_ = std::make_shared<AdErrorDTO>();
  errorData_->Reason = "-23";  // display failed
  errorData_->OpType = AdOpError::Display;
  if (!data_) data_ = NewRecord();
  errorDataObtained_.Raise(data_, errorData_);
}

template class DummyAdBase<IAdFullScreen>;
template class DummyAdBase<IAdPartialScreen>;

// Full-screen units.

void DummyFullScreenAd::Load() {
  SJ_MAIN_THREAD_ONLY("DummyFullScreenAd::Load");
  if (isLoaded_ || isLoading_) return;
  if (Offline()) {
    isLoading_ = false;
    data_ = NewRecord();
    FailLoad();
    return;
  }
  isLoading_ = true;
  StartLoadRoutine(/*partialScreen=*/false);
}

void DummyFullScreenAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("DummyFullScreenAd::Show");
  // The ad is spent whether the show succeeds or fails, and IsLoaded() is false before any event
  // goes out. A show with nothing loaded gets a record of its own below.
  isLoaded_ = false;
  if (DummyMediationService::Settings().*(kind_.showSucceeds)) {
    if (!data_) data_ = NewRecord();
    if (adTag) data_->Tag = *adTag;
    BeginDisplay();
    if (PresentToPlayer()) {
      isShowing_ = true;  // Close follows when the player leaves the screen
    } else {
      // Without a player the ad ends inside this call: Shown, the revenue event and Closed go out
      // before LoadedStatusChanged.
      Close(RewardWithoutPlayer());
    }
  } else {
    FailDisplay();
    failedToShow_.Raise();
  }
  loadedStatusChanged_.Raise();
  // While the ad is on screen the record stays, because Close has yet to stamp its end time.
  if (!isShowing_) data_.reset();  // the next show or load makes a new record
}

void DummyFullScreenAd::Close(bool rewarded) {
  isShowing_ = false;
  if (data_) data_->EndDisplayingTime = DateTimeUtility::UtcNow();
  Log(kind_.closedLine, false);
  closed_.Raise(rewarded);
}

DummyInterstitialAd::DummyInterstitialAd() : DummyFullScreenAd(kInterstitial) {}
DummyAppOpenAd::DummyAppOpenAd() : DummyFullScreenAd(kAppOpen) {}
DummyRewardedVideoAd::DummyRewardedVideoAd() : DummyFullScreenAd(kRewardedVideo) {}

bool DummyRewardedVideoAd::RewardWithoutPlayer() const {
  return DummyMediationService::Settings().GiveRewardAfterRewardedVideo;
}

// False makes Show close the ad at once with RewardWithoutPlayer. The callback holds a bare this,
// so the unit must outlive the screen; it does, as the service is never destroyed.
bool DummyRewardedVideoAd::PresentToPlayer() {
  const Config& settings = DummyMediationService::Settings();
  if (!settings.ShowRewardedVideoOnScreen || engine::Runner::Headless()) return false;
  return DummyRewardedVideoScreen::Show(
      static_cast<float>(settings.RewardedVideoDuration),
      [this](bool watchedToEnd) { OnScreenClosed(watchedToEnd); });
}

void DummyRewardedVideoAd::OnScreenClosed(bool watchedToEnd) {
  // Close clears isShowing_, so a second report from the screen is ignored and Closed is raised
  // once per show.
  if (!isShowing_) return;
  Close(watchedToEnd);
  data_.reset();
}

// Partial-screen units.

void DummyPartialScreenAd::Load() {
  SJ_MAIN_THREAD_ONLY("DummyPartialScreenAd::Load");
  // Unlike the full-screen Load, this starts over from any state: an ad on screen stops counting
  // as shown, with no Hidden event, and a destroyed unit can be used again.
  isLoaded_ = false;
  isLoading_ = true;
  isShowing_ = false;
  isDestroyed_ = false;
  loadedStatusChanged_.Raise();
  if (Offline()) {
    isLoading_ = false;
    loadedStatusChanged_.Raise();
    data_ = NewRecord();
    FailLoad();
    return;
  }
  StartLoadRoutine(/*partialScreen=*/true);
}

void DummyPartialScreenAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("DummyPartialScreenAd::Show");
  // A refused show is only logged: flags and record stay as they were and no event is raised.
  if (!(DummyMediationService::Settings().*(kind_.showSucceeds))) {
    Log(kind_.showFailedLine, true);
    return;
  }
  // Set before BeginDisplay so that a Shown handler sees IsShowing() true and can call Hide with
  // effect.
  isShowing_ = true;
  if (!data_) data_ = NewRecord();
  if (adTag) data_->Tag = *adTag;
  BeginDisplay();
}

void DummyPartialScreenAd::Hide() {
  SJ_MAIN_THREAD_ONLY("DummyPartialScreenAd::Hide");
  // Hiding keeps isLoaded_ and the record, so the next Show reuses that record without a new load.
  if (!isShowing_) return;
  Log(kind_.hiddenLine, false);
  isShowing_ = false;
  hidden_.Raise();
}

void DummyPartialScreenAd::Destroy() {
  SJ_MAIN_THREAD_ONLY("DummyPartialScreenAd::Destroy");
  Log(kind_.destroyedLine, false);
  isLoaded_ = false;
  isLoading_ = false;
  isShowing_ = false;
  isDestroyed_ = true;
  destroyed_.Raise();
}

DummyBannerAd::DummyBannerAd() : DummyPartialScreenAd(kBanner) {}
DummyMrecAd::DummyMrecAd() : DummyPartialScreenAd(kMrec) {}

}  // namespace CorvellaGames::AdlumenModule::Services::Dummy
