/*
 * Takes one MAX ad unit, rewarded or interstitial, through load, show and close. Initialize
 * subscribes to the callbacks of its kind, drops reports for other ids and posts the rest to the
 * On methods on the main thread, which change the flags and records and raise the events. Load
 * starts a fresh record set, which the later load, display, hide and revenue reports fill in.
 * Readiness is asked of the SDK, while isLoading_ is kept here and cleared only by a load report,
 * so Initialize must come before Load.
 */
#include "ads/applovin/UnitFullscreenAd.h"

#include "ads/applovin/ApplovinMediationServiceConfig.h"
#include "ads/core/AdFormat.h"
#include "engine/MainThread.h"
#include "framework/utilities/DateTimeUtility.h"
#include "platform/applovin/MaxSdk.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

using Kitsmith::Utilities::DateTimeUtility;
using platform::applovin::AdInfo;
using platform::applovin::ErrorInfo;
using platform::applovin::MaxSdk;
using platform::applovin::MaxSdkCallbacks;

namespace {
// Says which event a stored subscription id belongs to, because the destructor must hand each id
// back to the event that issued it. A new subscription needs a slot here and a case there.
enum Slot {
  kLoaded,
  kLoadFailed,
  kDisplayed,
  kClicked,
  kRevenue,
  kHidden,
  kDisplayFailed,
  kReward
};
}

// The id is trimmed once here, so the SDK calls, the callback filter and the empty test all work
// on the same text.
UnitFullscreenAd::UnitFullscreenAd(Kind kind, const std::string& adUnitId)
    : kind_(kind), adUnitId_(Trim(adUnitId)), extraParameters_(MakeExtraParameters()) {}

UnitFullscreenAd::~UnitFullscreenAd() {
  // Picks the same callback family as Initialize did, since kind_ decides both; the ids would mean
  // nothing to the other family.
  auto& f = Family();
  for (const auto& [slot, id] : subscriptions_) {
    switch (slot) {
      case kLoaded:
        f.OnAdLoadedEvent.Remove(id);
        break;
      case kLoadFailed:
        f.OnAdLoadFailedEvent.Remove(id);
        break;
      case kDisplayed:
        f.OnAdDisplayedEvent.Remove(id);
        break;
      case kClicked:
        f.OnAdClickedEvent.Remove(id);
        break;
      case kRevenue:
        f.OnAdRevenuePaidEvent.Remove(id);
        break;
      case kHidden:
        f.OnAdHiddenEvent.Remove(id);
        break;
      case kDisplayFailed:
        f.OnAdDisplayFailedEvent.Remove(id);
        break;
      case kReward:
        f.OnAdReceivedRewardEvent.Remove(id);
        break;
    }
  }
}

// Rewarded and interstitial callbacks share one type, which lets the rest of the class subscribe
// and unsubscribe without caring about the kind.
platform::applovin::FullscreenCallbacks& UnitFullscreenAd::Family() const {
  return kind_ == Kind::Rewarded ? MaxSdkCallbacks::Rewarded() : MaxSdkCallbacks::Interstitial();
}

void UnitFullscreenAd::Debug(const std::string& text) const {
  ApplovinLogger().Debug(text);
}

const char* UnitFullscreenAd::Format() const {
  return kind_ == Kind::Rewarded ? AdFormat::RewardedVideo : AdFormat::Interstitial;
}

// Asks the SDK each time, so no flag has to be reset when an ad is used up. An empty id or an SDK
// that is not initialized counts as not loaded, and the SDK is not asked about the ad.
bool UnitFullscreenAd::IsLoaded() const {
  if (adUnitId_.empty() || !MaxSdk::IsInitialized()) return false;
  return kind_ == Kind::Rewarded ? MaxSdk::IsRewardedAdReady(adUnitId_)
                                 : MaxSdk::IsInterstitialReady(adUnitId_);
}

void UnitFullscreenAd::Initialize() {
  const bool rewarded = kind_ == Kind::Rewarded;
  const std::string tag = rewarded ? "[UNITREWARDEDAD] " : "[UNITINTERSTITIALAD] ";
  ApplovinLogger().Info(tag + "Attempt to initialize ad: " + adUnitId_);
  // A second subscription would deliver each report twice, and so raise each event twice.
  if (initialized_) return;
  initialized_ = true;
  ApplovinLogger().Info(tag + "Initializing ad: " + adUnitId_);

  // The SDK's thread: filter on the ad unit id, then hand everything to the main thread.
  std::weak_ptr<void> life = life_;
  // The callbacks hold their own copy of the id, so the filter on the SDK's thread reads nothing
  // from this object; this is used only in the posted work, which goes out with the weak life
  // handle.
  const std::string own = adUnitId_;
  auto& f = Family();
  subscriptions_.push_back(
      {kLoaded, f.OnAdLoadedEvent.Add([this, life, own](std::string id, AdInfo info) {
         if (id != own) return;
         PostToMainThread(life, [this, id, info] { OnLoaded(id, info); });
       })});
  subscriptions_.push_back(
      {kLoadFailed, f.OnAdLoadFailedEvent.Add([this, life, own](std::string id, ErrorInfo error) {
         if (id != own) return;
         PostToMainThread(life, [this, id, error] { OnLoadFailed(id, error); });
       })});
  subscriptions_.push_back(
      {kDisplayed, f.OnAdDisplayedEvent.Add([this, life, own](std::string id, AdInfo) {
         if (id != own) return;
         PostToMainThread(life, [this, id] { OnDisplayed(id); });
       })});
  subscriptions_.push_back(
      {kClicked, f.OnAdClickedEvent.Add([this, life, own](std::string id, AdInfo) {
         if (id != own) return;
         PostToMainThread(life, [this, id] { OnClicked(id); });
       })});
  subscriptions_.push_back(
      {kRevenue, f.OnAdRevenuePaidEvent.Add([this, life, own](std::string id, AdInfo info) {
         if (id != own) return;
         PostToMainThread(life, [this, id, info] { OnRevenuePaid(id, info); });
       })});
  subscriptions_.push_back(
      {kHidden, f.OnAdHiddenEvent.Add([this, life, own](std::string id, AdInfo) {
         if (id != own) return;
         PostToMainThread(life, [this, id] { OnHidden(id); });
       })});
  subscriptions_.push_back(
      {kDisplayFailed,
       f.OnAdDisplayFailedEvent.Add([this, life, own](std::string id, ErrorInfo error, AdInfo) {
         if (id != own) return;
         PostToMainThread(life, [this, id, error] { OnDisplayFailed(id, error); });
       })});
  // Only rewarded units listen for rewards, so watched_ never becomes true for an interstitial.
  if (rewarded)
    subscriptions_.push_back(
        {kReward, f.OnAdReceivedRewardEvent.Add(
                      [this, life, own](std::string id, platform::applovin::Reward reward, AdInfo) {
                        if (id != own) return;
                        PostToMainThread(life,
                                         [this, id, reward] { OnReceivedReward(id, reward); });
                      })});
}

void UnitFullscreenAd::Load() {
  SJ_MAIN_THREAD_ONLY("UnitFullscreenAd::Load");
  const bool rewarded = kind_ == Kind::Rewarded;
  if (!rewarded) Debug("[UNITINTERAD] Load requested for " + adUnitId_);
  // The block is tested before anything else, so a request is remembered even if an ad is already
  // loaded; the replay then finds it loaded and returns.
  if (blockLoad_) {
    if (!rewarded) Debug("[UNITINTERAD] Load blocked for " + adUnitId_);
    loadRequested_ = true;
    return;
  }
  const bool loaded = IsLoaded();
  // One ad at a time: a unit that is ready or waiting for a result keeps its records, which a new
  // load would replace.
  if (loaded || isLoading_) {
    if (!rewarded)
      ApplovinLogger().DebugFormat("[UNITINTERAD] IsLoading: {0}, IsLoaded: {1} {2}", isLoading_,
                                   loaded, adUnitId_);
    return;
  }
  // An empty id always gets this far, because IsLoaded answers false for it.
  if (adUnitId_.empty()) {
    ApplovinLogger().Error(rewarded ? "Rewarded Video ID is invalid"
                                    : "[UNITINTERAD] Interstitial ID is invalid");
    return;
  }
  if (!rewarded) Debug("[UNITINTERAD] Starting load for " + adUnitId_);
  // The new set is in place before the SDK is called, so the load report finds the records of its
  // own load.
  records_ = NewLoadRecords(adUnitId_, rewarded ? AdFormat::RewardedVideo : AdFormat::Interstitial);
  if (rewarded)
    MaxSdk::LoadRewardedAd(adUnitId_);
  else
    MaxSdk::LoadInterstitial(adUnitId_);
  loadedStatusChanged_.Raise();
  isLoading_ = true;
}

void UnitFullscreenAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("UnitFullscreenAd::Show");
  const bool rewarded = kind_ == Kind::Rewarded;
  // A reward reported after the hide leaves watched_ true; clearing it here keeps it from counting
  // for this show.
  if (rewarded) watched_ = false;
  if (!IsLoaded()) {
    // The SDK would show nothing and call nobody back: answer the show as failed.
    ApplovinLogger().Error(std::string(rewarded ? "" : "[UNITINTERAD] ") +
                           "Show requested with no ad ready: " + adUnitId_);
    // A show can come before any load, and the error event below needs a data record to go with
    // the error.
    if (!records_.data)
      records_ =
          NewLoadRecords(adUnitId_, rewarded ? AdFormat::RewardedVideo : AdFormat::Interstitial);
    records_.error =
        NewError(AdOpError::Display, platform::applovin::ErrorCode::FullscreenAdNotReady);
    // The error is stored before both events go out, so a FailedToShow listener can already read
    // it through ErrorData.
    failedToShow_.Raise();
    errorDataObtained_.Raise(records_.data, records_.error);
    return;
  }
  // Marks the moment of the request; isShowing_ changes only when the SDK reports the display.
  records_.data->StartDisplayingTime = DateTimeUtility::UtcNow();
  if (!rewarded) Debug("[UNITINTERAD] Request interstitial show: " + adUnitId_);
  // A missing tag is sent as an empty placement, so an earlier show's tag is not carried over.
  const std::string placement = adTag.value_or("");
  const std::string customData = ExtraParametersJson(extraParameters_);
  if (rewarded)
    MaxSdk::ShowRewardedAd(adUnitId_, placement, customData);
  else
    MaxSdk::ShowInterstitial(adUnitId_, placement, customData);
}

void UnitFullscreenAd::BlockLoad() {
  blockLoad_ = true;
  if (kind_ == Kind::Interstitial) Debug("[UNITINTERAD] Block loading " + adUnitId_);
}

void UnitFullscreenAd::UnblockLoad() {
  blockLoad_ = false;
  if (kind_ == Kind::Interstitial) Debug("[UNITINTERAD] Unblock loading " + adUnitId_);
  // Several requests during the block end in one Load. The flag is cleared first, so a block set
  // again during that call can note a new request.
  if (loadRequested_) {
    loadRequested_ = false;
    Load();
  }
}

void UnitFullscreenAd::OnLoaded(const std::string& id, const AdInfo& info) {
  if (kind_ == Kind::Rewarded) {
    Debug("OnRewardedAdLoaded: " + id);
    Debug(info.ToString());
  } else {
    Debug("[UNITINTERAD] OnInterstitialLoaded: " + id);
    Debug("[UNITINTERAD] " + info.ToString());
  }
  isLoading_ = false;
  // Stored before Loaded is raised, so listeners find the new ad's value and not that of the ad
  // before it.
  revenue_ = info.Revenue;
  loaded_.Raise();
  loadedStatusChanged_.Raise();
  // Makes a set when a load is reported while no records exist, since the next line writes into
  // them.
  if (!records_.data) records_ = NewLoadRecords(adUnitId_, Format());
  FillFromAdInfo(*records_.data, info, /*withNetworkPlacement=*/true);
  // Loaded went out before the ad's details were filled in; a listener that needs network or
  // revenue details belongs on AdDataObtained.
  adDataObtained_.Raise(records_.data);
}

void UnitFullscreenAd::OnLoadFailed(const std::string& id, const ErrorInfo& error) {
  if (kind_ == Kind::Rewarded) {
    ApplovinLogger().Error("OnRewardedAdLoadFailed: " + id);
    ApplovinLogger().Error(error.ToString());
  } else {
    ApplovinLogger().Error("[UNITINTERAD] OnInterstitialLoadFailed: " + id);
    ApplovinLogger().Error("[UNITINTERAD] " + error.ToString());
  }
  isLoading_ = false;
  // Raised before the new error is stored. A listener that wants the error should use
  // ErrorDataObtained, which carries it.
  failedToLoad_.Raise();
  records_.error = NewError(AdOpError::Load, error.Code);
  // Takes only the data part, so the error stored on the line above survives.
  if (!records_.data) records_.data = NewLoadRecords(adUnitId_, Format()).data;
  records_.data->EndLoadingTime = DateTimeUtility::UtcNow();
  errorDataObtained_.Raise(records_.data, records_.error);
}

void UnitFullscreenAd::OnDisplayed(const std::string& id) {
  Debug(kind_ == Kind::Rewarded ? "OnRewardedAdDisplayed: " + id
                                : "[UNITINTERAD] OnInterstitialDisplayed: " + id);
  isShowing_ = true;
  shown_.Raise(records_.data);
}

void UnitFullscreenAd::OnDisplayFailed(const std::string& id, const ErrorInfo& error) {
  // The end time is set for a failed display too, which closes the span that Show opened.
  if (records_.data) records_.data->EndDisplayingTime = DateTimeUtility::UtcNow();
  if (kind_ == Kind::Rewarded) {
    ApplovinLogger().Error("OnRewardedAdFailedToDisplay: " + id);
    ApplovinLogger().Error(error.ToString());
  } else {
    ApplovinLogger().Error("[UNITINTERAD] OnInterstitialAdFailedToDisplay: " + id);
    ApplovinLogger().Error("[UNITINTERAD] " + error.ToString());
  }
  isShowing_ = false;
  failedToShow_.Raise();
  records_.error = NewError(AdOpError::Display, error.Code);
  errorDataObtained_.Raise(records_.data, records_.error);
}

void UnitFullscreenAd::OnClicked(const std::string& id) {
  Debug(kind_ == Kind::Rewarded ? "OnRewardedAdClicked: " + id
                                : "[UNITINTERAD] OnInterstitialClicked: " + id);
  clicked_.Raise();
}

// Ends a show and tells the listeners through Closed whether it counts. For a rewarded ad that is
// watched_: a reward before the hide gives true, a hide alone gives false. An interstitial has no
// reward to wait for and always gives true.
void UnitFullscreenAd::OnHidden(const std::string& id) {
  if (records_.data) records_.data->EndDisplayingTime = DateTimeUtility::UtcNow();
  Debug(kind_ == Kind::Rewarded ? "OnRewardedAdHidden: " + id
                                : "[UNITINTERAD] OnInterstitialHidden: " + id);
  isShowing_ = false;
  if (kind_ == Kind::Rewarded) {
    // The result is copied before the event, so what a listener does to watched_ cannot change the
    // value being reported.
    const bool watched = watched_;
    closed_.Raise(watched);
    watched_ = false;
  } else {
    closed_.Raise(true);
  }
}

// Only notes the reward; nothing is raised until OnHidden passes it on with Closed. The end time
// set here is a first value, which a later hide overwrites.
void UnitFullscreenAd::OnReceivedReward(const std::string& id,
                                        const platform::applovin::Reward& reward) {
  if (records_.data) records_.data->EndDisplayingTime = DateTimeUtility::UtcNow();
  Debug("OnRewardedAdReceivedReward: " + id);
  Debug(reward.ToString());
  watched_ = true;
}

void UnitFullscreenAd::OnRevenuePaid(const std::string& id, const AdInfo& info) {
  Debug(kind_ == Kind::Rewarded ? "OnRewardedAdRevenuePaid: " + id
                                : "[UNITINTERAD] OnInterstitialRevenuePaid: " + id);
  // The revenue record is made when first needed and then updated in place: payments of 0.01 and
  // 0.02 leave the record set to 0.02, not to their sum, unless SetRevenue itself adds up.
  if (!records_.revenue) records_.revenue = std::make_shared<AdRevenueDTO>();
  records_.revenue->SetRevenue(info.Revenue);
  revenueDataObtained_.Raise(records_.data, records_.revenue);
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
