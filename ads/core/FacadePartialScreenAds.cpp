/*
 * Turns calls on the banner and MREC facades into calls on the mediation service's unit, and that
 * unit's events into facade events and analytics. State queries ask the unit afresh each time
 * through ServiceUnit, so no unit pointer is cached and a missing unit reads as false or null.
 * Initialize must run before events can flow, and it subscribes only if the kind is enabled at
 * that moment. The subclasses supply the unit, the format, the revenue lists and the hooks run
 * after a load or a paid impression.
 */
#include "ads/core/FacadePartialScreenAds.h"

#include "ads/core/AdFormat.h"
#include "ads/core/Adlumen.h"
#include "ads/core/AdlumenUtility.h"
#include "engine/MainThread.h"

namespace CorvellaGames::AdlumenModule {

bool FacadePartialScreenAd::Enabled() const {
  IAdPartialScreen* unit = ServiceUnit();
  // The null test comes before the unit's own flag, so a true result also guarantees that
  // ServiceUnit is non-null; Initialize, Load, Show and Hide dereference it on that basis.
  return servedInThisGame_ && Adlumen::Instance().Ready() && unit && unit->Enabled();
}
bool FacadePartialScreenAd::IsLoaded() const {
  IAdPartialScreen* unit = ServiceUnit();
  return unit && unit->IsLoaded();
}
bool FacadePartialScreenAd::IsLoading() const {
  IAdPartialScreen* unit = ServiceUnit();
  return unit && unit->IsLoading();
}
bool FacadePartialScreenAd::IsShowing() const {
  IAdPartialScreen* unit = ServiceUnit();
  return unit && unit->IsShowing();
}
bool FacadePartialScreenAd::IsDestroyed() const {
  IAdPartialScreen* unit = ServiceUnit();
  return unit && unit->IsDestroyed();
}
AdDTOPtr FacadePartialScreenAd::Data() const {
  IAdPartialScreen* unit = ServiceUnit();
  return unit ? unit->Data() : nullptr;
}
AdRevenueDTOPtr FacadePartialScreenAd::RevenueData() const {
  IAdPartialScreen* unit = ServiceUnit();
  return unit ? unit->RevenueData() : nullptr;
}
AdErrorDTOPtr FacadePartialScreenAd::ErrorData() const {
  IAdPartialScreen* unit = ServiceUnit();
  return unit ? unit->ErrorData() : nullptr;
}

void FacadePartialScreenAd::Info(const char* what) const {
  Adlumen::Log().Info(std::string(KindName()) + " " + what);
}

void FacadePartialScreenAd::Initialize() {
  SJ_MAIN_THREAD_ONLY("FacadePartialScreenAd::Initialize");
  if (initialized_) return;
  // Set before the gate, so a kind found disabled here stays unsubscribed:
  // SetServedInThisGame(true) has to come before the first Initialize, as a later call returns at
  // once.
  initialized_ = true;
  if (!Enabled()) {
    Info("is disabled");
    return;
  }
  IAdPartialScreen& unit = *ServiceUnit();
  Listen(unit.Loaded(), [this] {
    loaded_.Raise();
    // A successful load ends the run of failures, so the next failed load starts its retries from
    // attempt zero.
    retryAttempt_ = 0;
    AfterLoaded();
  });
  Listen(unit.FailedToLoad(), [this] {
    failedToLoad_.Raise();
    ScheduleRetry(ClassName());
  });
  Listen(unit.Shown(), [this](AdDTOPtr record) {
    // The record is completed before anyone sees it, so listeners and the ad action receive the
    // same filled one.
    record = FilledRecord(std::move(record), ServiceUnit(), Format());
    shown_.Raise(record);
    AdlumenUtility::SendAdAction(AdAction::Shown, record);
  });
  Listen(unit.Hidden(), [this] { hidden_.Raise(); });
  Listen(unit.Destroyed(), [this] { destroyed_.Raise(); });
  Listen(unit.Clicked(), [this] { clicked_.Raise(); });
  Listen(unit.LoadedStatusChanged(), [this] { loadedStatusChanged_.Raise(); });
  Listen(unit.AdDataObtained(), [](AdDTOPtr record) { AdlumenUtility::SendAdData(record); });
  Listen(unit.RevenueDataObtained(), [this](AdDTOPtr record, AdRevenueDTOPtr revenue) {
    revenueDataObtained_.Raise(record, revenue);
    // Counted before the revenue is processed, so the pipeline runs with this impression included:
    // a banner count of 4 is already 5 by then.
    CountImpression();
    AdRevenueSettings lists = RevenueSettings();
    AdlumenUtility::ProcessAndSendRevenueData(record, revenue, lists.ecpmThresholds,
                                              lists.cumulativeThresholds, lists.customEvents);
  });
  Listen(unit.ErrorDataObtained(), [this](AdDTOPtr record, AdErrorDTOPtr error) {
    errorDataObtained_.Raise(record, error);
    AdlumenUtility::SendAdErrorData(record, error);
  });
}

void FacadePartialScreenAd::Load() {
  SJ_MAIN_THREAD_ONLY("FacadePartialScreenAd::Load");
  if (!Enabled()) return Info("is disabled");
  if (IsLoaded()) return Info("is already loaded");
  ServiceUnit()->Load();
}

void FacadePartialScreenAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("FacadePartialScreenAd::Show");
  if (!Enabled()) return Info("is disabled");
  if (IsShowing()) return Info("is already showing");
  ServiceUnit()->Show(adTag);
}

void FacadePartialScreenAd::Hide() {
  SJ_MAIN_THREAD_ONLY("FacadePartialScreenAd::Hide");
  if (!Enabled()) return Info("is disabled");
  if (!IsShowing()) return Info("is already hidden");
  ServiceUnit()->Hide();
}

void FacadePartialScreenAd::Destroy() {
  SJ_MAIN_THREAD_ONLY("FacadePartialScreenAd::Destroy");
  // Unlike Hide, this skips the Enabled gate, so a unit can still be destroyed while its kind is
  // disabled. With no unit, IsDestroyed is false and the call ends silently.
  if (IsDestroyed()) return Info("is already destroyed");
  if (IAdPartialScreen* unit = ServiceUnit()) unit->Destroy();
}

IAdPartialScreen* BannerAd::ServiceUnit() const {
  IMediationService* service = Adlumen::Service();
  return service ? service->Banner() : nullptr;
}
const char* BannerAd::Format() const {
  return AdFormat::Banner;
}
AdRevenueSettings BannerAd::RevenueSettings() const {
  const AdlumenConfig& c = Adlumen::Settings();
  // These are pointers into the live settings, not copies, so the settings object must outlive
  // their use.
  return {&c.BannerEcpmEventThresholds, &c.BannerCumulativeRevenueEventThresholds,
          &c.CustomBannerRevenueEventsToFirebase};
}
void BannerAd::CountImpression() {
  Adlumen::SetBannerImpressionCount(Adlumen::BannerImpressionCount() + 1);
}
void BannerAd::AfterLoaded() {
  // Goes through the normal Show checks, so a load that ends while the banner is on screen only
  // logs.
  if (Adlumen::Settings().AutoShowBannerAfterLoad) Show(std::nullopt);
}

IAdPartialScreen* MrecAd::ServiceUnit() const {
  // MREC support is optional for a service: a null service or one without IMrecAdHandler casts to
  // null, which leaves Enabled false.
  auto* handler = dynamic_cast<IMrecAdHandler*>(Adlumen::Service());
  return handler ? handler->Mrec() : nullptr;
}
const char* MrecAd::Format() const {
  return AdFormat::Mrec;
}
AdRevenueSettings MrecAd::RevenueSettings() const {
  const AdlumenConfig& c = Adlumen::Settings();
  return {&c.MrecEcpmEventThresholds, &c.MrecCumulativeRevenueEventThresholds,
          &c.CustomMrecRevenueEventsToFirebase};
}

}  // namespace CorvellaGames::AdlumenModule
