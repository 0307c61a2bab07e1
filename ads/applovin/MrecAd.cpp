/*
 * Keeps flags, records and events for the one MAX medium-rectangle view. Initialize subscribes to
 * the SDK callbacks, which move to the main thread before they touch any state; Load creates the
 * view, and the callbacks then settle isLoaded_ and isLoading_, update records_ and raise the
 * events. Show, Hide and Destroy call the SDK and change their flags at once, without waiting for
 * an answer. Initialize has to run before Load, or the result of the load never reaches these
 * flags.
 */
#include "ads/applovin/MrecAd.h"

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

MrecAd::MrecAd() : extraParameters_(MakeExtraParameters()) {}

MrecAd::~MrecAd() {
  // Every entry removes one SDK subscription; most of those callbacks hold a raw this, so they
  // must not outlive the object.
  for (auto& off : unsubscribe_) off();
}

// Reads the config on every call. Without a config the id is empty, which turns Enabled off and
// makes Load stop with an error.
std::string MrecAd::Id() const {
  const ApplovinMediationServiceConfig* config = ApplovinMediationService::Instance().Config();
  return config ? config->MrecID() : "";
}

void MrecAd::Initialize() {
  // The posted work uses a raw this. The weak handle expires together with life_, so it tells
  // whether the object still exists without keeping it alive.
  std::weak_ptr<void> life = life_;
  auto& f = MaxSdkCallbacks::MRec();
  auto post = [life](std::function<void()> work) { PostToMainThread(life, std::move(work)); };
  auto& log = ApplovinLogger();
  uint64_t id = f.OnAdLoadedEvent.Add([this, post, &log](std::string unit, AdInfo info) {
    post([this, unit, info, &log] {
      log.Debug("OnMrecAdLoaded: " + unit);
      log.Debug(info.ToString());
      isLoaded_ = true;
      isLoading_ = false;
      loaded_.Raise();
      loadedStatusChanged_.Raise();
      if (!records_.data) records_ = NewLoadRecords(unit, AdFormat::Mrec);
      FillFromAdInfo(*records_.data, info, /*withNetworkPlacement=*/true);
      adDataObtained_.Raise(records_.data);
      records_.data->StartLoadingTime = DateTimeUtility::UtcNow();  // the view's next load
    });
  });
  // id is reused for each subscription below, so the remover copies its present value.
  unsubscribe_.push_back([&f, id] { f.OnAdLoadedEvent.Remove(id); });
  id = f.OnAdLoadFailedEvent.Add([this, post, &log](std::string unit, ErrorInfo error) {
    post([this, unit, error, &log] {
      log.Error("OnMrecAdLoadFailed: " + unit);
      log.Error(error.ToString());
      isLoaded_ = false;
      isLoading_ = false;
      failedToLoad_.Raise();
      records_.error = NewError(AdOpError::Load, error.Code);
      // Only the data part is taken: assigning the whole set would replace the error stored just
      // above.
      if (!records_.data) records_.data = NewLoadRecords(unit, AdFormat::Mrec).data;
      records_.data->EndLoadingTime = DateTimeUtility::UtcNow();
      errorDataObtained_.Raise(records_.data, records_.error);
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdLoadFailedEvent.Remove(id); });
  id = f.OnAdClickedEvent.Add([this, post, &log](std::string unit, AdInfo) {
    post([this, unit, &log] {
      log.Debug("OnMrecAdClicked: " + unit);
      clicked_.Raise();
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdClickedEvent.Remove(id); });
  id = f.OnAdRevenuePaidEvent.Add([this, post, &log](std::string unit, AdInfo info) {
    post([this, unit, info, &log] {
      log.Debug("OnMrecAdRevenuePaid: " + unit);
      if (!records_.revenue) records_.revenue = std::make_shared<AdRevenueDTO>();
      records_.revenue->SetRevenue(info.Revenue);
      revenueDataObtained_.Raise(records_.data, records_.revenue);
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdRevenuePaidEvent.Remove(id); });
  id = f.OnAdExpandedEvent.Add([post, &log](std::string unit, AdInfo) {
    post([unit, &log] { log.Debug("OnMrecAdExpanded: " + unit); });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdExpandedEvent.Remove(id); });
  id = f.OnAdCollapsedEvent.Add([post, &log](std::string unit, AdInfo) {
    post([unit, &log] { log.Debug("OnMrecAdCollapsed: " + unit); });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdCollapsedEvent.Remove(id); });
}

void MrecAd::Load() {
  SJ_MAIN_THREAD_ONLY("Applovin::MrecAd::Load");
  if (blockLoad_) {
    loadRequested_ = true;
    return;
  }
  // isLoaded_ stays true after a success, so further calls do nothing until a failed load or
  // Destroy clears it.
  if (isLoaded_ || isLoading_) return;
  const std::string id = Id();
  if (id.empty()) {
    ApplovinLogger().Error("Mrec ID is invalid");
    return;
  }
  records_ = NewLoadRecords(id, AdFormat::Mrec);
  MaxSdk::CreateMRec(id, platform::applovin::AdViewPosition::Centered);
  MaxSdk::SetMRecCustomData(id, ExtraParametersJson(extraParameters_));
  // The flags settle before LoadedStatusChanged goes out, so its listeners already see a view that
  // is loading and not loaded.
  isLoaded_ = false;
  isLoading_ = true;
  isShowing_ = false;
  isDestroyed_ = false;
  loadedStatusChanged_.Raise();
}

void MrecAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("Applovin::MrecAd::Show");
  const std::string id = Id();
  // A missing or empty tag leaves the placement set by an earlier Show untouched.
  if (adTag && !adTag->empty()) MaxSdk::SetMRecPlacement(id, *adTag);
  MaxSdk::ShowMRec(id);
  isShowing_ = true;
  // Raised on the request itself, not on an SDK report; the data is null when no load has made
  // records yet.
  shown_.Raise(records_.data);
}

void MrecAd::Hide() {
  MaxSdk::HideMRec(Id());
  // The load flags stay as they are: hiding does not call for a new Load.
  isShowing_ = false;
  hidden_.Raise();
}

void MrecAd::Destroy() {
  MaxSdk::DestroyMRec(Id());
  // With the load flags cleared, the next Load passes its guard and creates the view again.
  isLoaded_ = isLoading_ = isShowing_ = false;
  isDestroyed_ = true;
  destroyed_.Raise();
}

void MrecAd::UnblockLoad() {
  blockLoad_ = false;
  // The block is lifted and the request cleared before Load runs, since a blocked Load would only
  // note the request again. Three calls during a block lead to one load here.
  if (loadRequested_) {
    loadRequested_ = false;
    Load();
  }
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
