/*
 * Drives one app-open ad through load, show and close. Load makes fresh records and asks the SDK;
 * the handlers added by Initialize then carry each SDK callback to the main thread, where it
 * updates the flags, writes into those same records and raises the matching events. Initialize has
 * to run before the first Load, since only its handlers clear isLoading_. Show stamps the start of
 * display, and the hidden or display-failed callback stamps the end.
 */
#include "ads/applovin/AppOpenAd.h"

#include "ads/applovin/ApplovinMediationService.h"
#include "ads/core/AdFormat.h"
#include "engine/MainThread.h"
#include "framework/utilities/DateTimeUtility.h"
#include "platform/applovin/MaxSdk.h"
#include "platform/applovin/MaxSdkCallbacks.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

using Kitsmith::Utilities::DateTimeUtility;
using platform::applovin::AdInfo;
using platform::applovin::ErrorInfo;
using platform::applovin::MaxSdk;
using platform::applovin::MaxSdkCallbacks;

AppOpenAd::AppOpenAd() : extraParameters_(MakeExtraParameters()) {}

AppOpenAd::~AppOpenAd() {
  // Takes the handlers off the SDK's events, as they capture this. Work already posted is dropped
  // because life_ goes with the unit.
  for (auto& off : unsubscribe_) off();
}

std::string AppOpenAd::Id() const {
  const ApplovinMediationServiceConfig* config = ApplovinMediationService::Instance().Config();
  // Missing settings read as an empty id, which makes Enabled false and Load refuse.
  return config ? config->AppOpenID() : "";
}

bool AppOpenAd::IsLoaded() const {
  // The order matters: the SDK is asked about readiness only with a non-empty id and after its
  // start.
  return Enabled() && MaxSdk::IsInitialized() && MaxSdk::IsAppOpenAdReady(Id());
}

void AppOpenAd::Initialize() {
  // A weak pointer on purpose: a strong one stored in the SDK's handler lists would keep life_
  // alive after the unit and defeat the check in PostToMainThread.
  std::weak_ptr<void> life = life_;
  auto& f = MaxSdkCallbacks::AppOpen();
  auto post = [life](std::function<void()> work) { PostToMainThread(life, std::move(work)); };
  auto& log = ApplovinLogger();
  uint64_t id = f.OnAdLoadedEvent.Add([this, post, &log](std::string unit, AdInfo info) {
    // Unit and info are copied into the work, since it runs after the SDK's call may have
    // returned.
    post([this, unit, info, &log] {
      log.Debug("OnAppOpenAdLoaded: " + unit);
      log.Debug(info.ToString());
      isLoading_ = false;
      // The two status events come before the record is filled; a listener that needs the finished
      // record uses adDataObtained_ below.
      loaded_.Raise();
      loadedStatusChanged_.Raise();
      if (!records_.data) records_ = NewLoadRecords(unit, AdFormat::AppOpen);
      FillFromAdInfo(*records_.data, info, /*withNetworkPlacement=*/false);
      adDataObtained_.Raise(records_.data);
    });
  });
  // The id is captured by value because the variable is reused for the next subscription.
  unsubscribe_.push_back([&f, id] { f.OnAdLoadedEvent.Remove(id); });
  id = f.OnAdLoadFailedEvent.Add([this, post, &log](std::string unit, ErrorInfo error) {
    post([this, unit, error, &log] {
      log.Error("OnAppOpenAdLoadFailed: " + unit);
      log.Error(error.ToString());
      // Cleared before the event, so a listener that reads IsLoading gets false.
      isLoading_ = false;
      failedToLoad_.Raise();
      records_.error = NewError(AdOpError::Load, error.Code);
      // Only the data is taken from the new set; assigning the whole set would replace the error
      // made just above with an empty one.
      if (!records_.data) records_.data = NewLoadRecords(unit, AdFormat::AppOpen).data;
      records_.data->EndLoadingTime = DateTimeUtility::UtcNow();
      errorDataObtained_.Raise(records_.data, records_.error);
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdLoadFailedEvent.Remove(id); });
  id = f.OnAdDisplayedEvent.Add([this, post, &log](std::string unit, AdInfo) {
    post([this, unit, &log] {
      log.Debug("OnAppOpenAdDisplayed: " + unit);
      isShowing_ = true;
      shown_.Raise(records_.data);
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdDisplayedEvent.Remove(id); });
  id = f.OnAdDisplayFailedEvent.Add([this, post, &log](std::string unit, ErrorInfo error, AdInfo) {
    post([this, unit, error, &log] {
      // Stamped before the events, so their listeners read a record with its end time. The record
      // is null if no Load came before.
      if (records_.data) records_.data->EndDisplayingTime = DateTimeUtility::UtcNow();
      log.Error("OnAppOpenAdFailedToDisplay: " + unit);
      log.Error(error.ToString());
      isShowing_ = false;
      failedToShow_.Raise();
      records_.error = NewError(AdOpError::Display, error.Code);
      errorDataObtained_.Raise(records_.data, records_.error);
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdDisplayFailedEvent.Remove(id); });
  id = f.OnAdClickedEvent.Add([this, post, &log](std::string unit, AdInfo) {
    post([this, unit, &log] {
      log.Debug("OnAppOpenAdClicked: " + unit);
      clicked_.Raise();
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdClickedEvent.Remove(id); });
  id = f.OnAdHiddenEvent.Add([this, post, &log](std::string unit, AdInfo) {
    post([this, unit, &log] {
      if (records_.data) records_.data->EndDisplayingTime = DateTimeUtility::UtcNow();
      log.Debug("OnAppOpenAdHidden: " + unit);
      isShowing_ = false;
      closed_.Raise(true);
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdHiddenEvent.Remove(id); });
  id = f.OnAdRevenuePaidEvent.Add([this, post, &log](std::string unit, AdInfo info) {
    post([this, unit, info, &log] {
      log.Debug("OnAppOpenAdRevenuePaid: " + unit);
      if (!records_.revenue) records_.revenue = std::make_shared<AdRevenueDTO>();
      records_.revenue->SetRevenue(info.Revenue);
      revenueDataObtained_.Raise(records_.data, records_.revenue);
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdRevenuePaidEvent.Remove(id); });
}

void AppOpenAd::Load() {
  SJ_MAIN_THREAD_ONLY("Applovin::AppOpenAd::Load");
  // A repeated call keeps the records of the ad that is ready or on its way.
  if (IsLoaded() || isLoading_) return;
  const std::string id = Id();
  if (id.empty()) {
    ApplovinLogger().Error("App Open ID is invalid");
    return;
  }
  // Made before the request, so StartLoadingTime covers the whole load and the previous ad's
  // records are let go.
  records_ = NewLoadRecords(id, AdFormat::AppOpen);
  MaxSdk::LoadAppOpenAd(id);
  loadedStatusChanged_.Raise();
  // Stays set until the loaded or load-failed callback; until then Load returns early.
  isLoading_ = true;
}

void AppOpenAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("Applovin::AppOpenAd::Show");
  // Before any load there is no record to stamp; the SDK then has nothing to show either.
  if (records_.data) records_.data->StartDisplayingTime = DateTimeUtility::UtcNow();
  // A missing tag is sent as empty text. Readiness is not tested here; the outcome arrives through
  // the displayed or display-failed callback.
  MaxSdk::ShowAppOpenAd(Id(), adTag.value_or(""), ExtraParametersJson(extraParameters_));
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
