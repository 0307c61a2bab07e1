/*
 * Runs several full-screen units as if they were one ad. Initialize forwards the units' events and
 * loads only the first one; its load, its failure or the time-out leads to ContinueAfterFirstAd,
 * which retires these triggers and asks all units to load. Show lets SelectAdByRevenue rank the
 * loaded units and leave its choice in selectedAd_, the unit that also answers Data, RevenueData
 * and ErrorData. lastSwitchedAd_ and adSwitchDates_ carry the rotation from one show to the next.
 */
#include "ads/applovin/MultiFullscreenAd.h"

#include <fmt/format.h>
#include <algorithm>

#include "ads/applovin/ApplovinLinks.h"
#include "ads/applovin/ApplovinMediationService.h"
#include "ads/applovin/Interstitials/UnitInterstitialAd.h"
#include "ads/applovin/RewardedVideos/UnitRewardedVideoAd.h"
#include "engine/MainThread.h"
#include "framework/managers/TimeoutManager.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

using Kitsmith::Managers::TimeoutManager;

MultiFullscreenAd::MultiFullscreenAd(UnitFullscreenAd::Kind kind,
                                     const std::vector<std::string>& ids)
    : kind_(kind) {
  for (const auto& id : ids) {
    if (kind == UnitFullscreenAd::Kind::Rewarded)
      adList_.push_back(std::make_unique<RewardedVideos::UnitRewardedVideoAd>(id));
    else
      adList_.push_back(std::make_unique<Interstitials::UnitInterstitialAd>(id));
  }
  // Later changes only ever put another unit here, so a null selection means that the id list was
  // empty.
  selectedAd_ = adList_.empty() ? nullptr : adList_.front().get();
}

MultiFullscreenAd::~MultiFullscreenAd() {
  // The listener to remove is named by the same context and the same bound method that Initialize
  // used. The manager may not exist at this point, hence the test.
  if (auto* timeouts = TimeoutManager::Instance())
    timeouts->StopListeningForTimeout(
        TimeoutContext(),
        Kitsmith::Utilities::Callback<>::Bind(this, &MultiFullscreenAd::FirstAdTimeout));
  // The handlers behind these connections capture this, so they are cut before the members go.
  for (auto& c : forwarders_) c.Disconnect();
  firstLoaded_.Disconnect();
  firstFailed_.Disconnect();
}

std::string MultiFullscreenAd::TimeoutContext() const {
  return Rewarded() ? "FirstRewardedVideoTimeoutContext" : "FirstInterstitialTimeoutContext";
}

void MultiFullscreenAd::Debug(const std::string& text) const {
  ApplovinLogger().Debug(text);
}

bool MultiFullscreenAd::Enabled() const {
  return std::any_of(adList_.begin(), adList_.end(), [](const auto& u) { return u->Enabled(); });
}
// One ready unit is enough, so IsLoaded and IsLoading can both be true while another unit is still
// loading.
bool MultiFullscreenAd::IsLoaded() const {
  return std::any_of(adList_.begin(), adList_.end(), [](const auto& u) { return u->IsLoaded(); });
}
bool MultiFullscreenAd::IsLoading() const {
  return std::any_of(adList_.begin(), adList_.end(), [](const auto& u) { return u->IsLoading(); });
}
bool MultiFullscreenAd::IsShowing() const {
  return std::any_of(adList_.begin(), adList_.end(), [](const auto& u) { return u->IsShowing(); });
}

void MultiFullscreenAd::Initialize() {
  SJ_MAIN_THREAD_ONLY("MultiFullscreenAd::Initialize");
  const std::string tag = Tag();
  // A second pass would forward every unit event twice.
  if (init_) {
    Debug(tag + " Attempt to initialize already initialized ad instance");
    return;
  }
  init_ = true;
  Debug(tag + (Rewarded() ? " Initialize rewarded ads" : " Initialize interstitials"));
  for (auto& unit : adList_) {
    // Rewarded units are called without a check and rely on their own initialized_ guard, so
    // either kind subscribes just once.
    if (Rewarded() || !unit->Initialized()) unit->Initialize();
    RegisterEvents(*unit);
  }
  if (adList_.empty()) return;
  firstAd_ = adList_.front().get();
  // Both outcomes are hooked up before Load, so the first unit's result cannot slip by; a failure
  // moves on just as a success does.
  firstLoaded_ = firstAd_->Loaded().Add([this] { ContinueAfterFirstAd(); });
  firstFailed_ = firstAd_->FailedToLoad().Add([this] { ContinueAfterFirstAd(); });
  if (!Rewarded())
    Debug("[MULTIINTERAD] Load request to " + firstAd_->AdUnitId() + " as first ad!");
  firstAd_->Load();
  const ApplovinMediationServiceConfig* config = ApplovinMediationService::Instance().Config();
  const float timeout = !config      ? 0.0f
                        : Rewarded() ? config->FirstRewardedVideoTimeout()
                                     : config->FirstInterstitialTimeout();
  // Zero, also used when there is no config, means no time limit: only the first unit's own result
  // then starts the others.
  if (timeout > 0) {
    if (auto* timeouts = TimeoutManager::Instance()) {
      timeouts->CreateContext(TimeoutContext(), timeout);
      timeouts->StartListeningForTimeout(
          TimeoutContext(),
          Kitsmith::Utilities::Callback<>::Bind(this, &MultiFullscreenAd::FirstAdTimeout));
    }
  }
}

// Passes the unit's events on through the shared forwarder and keeps the connections for the
// destructor. The data getter reads the selected unit's records, whichever unit is passed in.
void MultiFullscreenAd::RegisterEvents(UnitFullscreenAd& unit) {
  auto more = ForwardFullscreenEvents(
      unit, *this, [this] { return Data(); },
      [this](const char* event) { Debug(std::string(Tag()) + " " + event); },
      [this] {
        // The setting is read at the time of the call, so a change applies without registering
        // again. Load passes over units that are loaded or loading.
        const IAdlumenLink& adlumen = ApplovinLinks::Adlumen();
        if (Rewarded() ? adlumen.AutoLoadRewardedVideoAfterClose()
                       : adlumen.AutoLoadInterstitialAfterClose())
          Load();
      });
  forwarders_.insert(forwarders_.end(), more.begin(), more.end());
}

void MultiFullscreenAd::FirstAdTimeout() {
  Debug(Rewarded() ? "[MULTIREWARDEDAD] First rewarded video timeout. Continue..."
                   : "[MULTIINTERAD] First interstitial timeout. Continue...");
  ContinueAfterFirstAd();
}

// Reached from the first unit's load, its failure or the time-out, whichever comes first. That
// call disconnects both handlers, so a later one finds neither connected and returns; without this
// the whole list would be asked to load again.
void MultiFullscreenAd::ContinueAfterFirstAd() {
  Debug(std::string(Tag()) + " Continue after first ad...");
  if (!firstAd_) return;
  if (!firstLoaded_.Connected() && !firstFailed_.Connected()) return;  // ran already
  firstLoaded_.Disconnect();
  firstFailed_.Disconnect();
  if (auto* timeouts = TimeoutManager::Instance())
    timeouts->StopListeningForTimeout(
        TimeoutContext(),
        Kitsmith::Utilities::Callback<>::Bind(this, &MultiFullscreenAd::FirstAdTimeout));
  // The first unit is asked again too: if it is loaded or still loading its own guard returns, and
  // if it failed it gets another try.
  Load();
}

void MultiFullscreenAd::Load() {
  SJ_MAIN_THREAD_ONLY("MultiFullscreenAd::Load");
  // The block is held here and not passed to the units; any number of blocked requests leave one
  // flag for UnblockLoad.
  if (blockLoad_) {
    if (!Rewarded()) Debug("[MULTIINTERAD] Loading is blocked, will load once unblocked");
    loadRequested_ = true;
    return;
  }
  for (auto& unit : adList_) {
    if (!Rewarded()) Debug("[MULTIINTERAD] Load request made to " + unit->AdUnitId());
    unit->Load();
  }
}

void MultiFullscreenAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("MultiFullscreenAd::Show");
  // When no unit is loaded the previous selection stays, and its own Show then reports the failure
  // to the caller.
  SelectAdByRevenue();
  if (!selectedAd_) {
    ApplovinLogger().Error(std::string(Tag()) + " Show requested with no ad unit");
    failedToShow_.Raise();
    return;
  }
  if (!Rewarded()) Debug("[MULTIINTERAD] Show request made to " + selectedAd_->AdUnitId());
  selectedAd_->Show(adTag);
}

void MultiFullscreenAd::SelectAdByRevenue() {
  LogAds();
  const ApplovinMediationServiceConfig* config = ApplovinMediationService::Instance().Config();
  const float interval = !config      ? 0.0f
                         : Rewarded() ? config->RewardedVideoForceSwitchInterval()
                                      : config->InterstitialForceSwitchInterval();
  // Taken once, so all units are measured against the same moment.
  const double now = LocalSeconds();
  struct Candidate {
    UnitFullscreenAd* unit;
    double score;
  };
  std::vector<Candidate> candidates;
  for (auto& unit : adList_) {
    if (!unit->IsLoaded()) continue;
    const double revenue = unit->Revenue();
    auto it = adSwitchDates_.find(unit->AdUnitId());
    // A unit that was never picked has no date and counts as zero seconds.
    const double elapsed = now - (it != adSwitchDates_.end() ? it->second : now);
    double score = revenue;
    // Only the current pick can lose score. After a switch from A to B, A competes with its full
    // revenue again.
    if (interval > 0 && lastSwitchedAd_ && unit->AdUnitId() == *lastSwitchedAd_ &&
        elapsed >= interval)
      score = revenue - elapsed;
    ApplovinLogger().DebugFormat(
        std::string(Tag()) + " {0} - rev: {1} - time passed: {2} - score: {3}", unit->AdUnitId(),
        revenue, fmt::format("{:.3f} s", elapsed), score);
    candidates.push_back({unit.get(), score});
  }
  // The stable sort keeps the list order for equal scores, so of two units at 0 the one whose id
  // was given first wins.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  if (candidates.empty()) {
    Debug(std::string(Tag()) + " Empty selection, skip");
    return;
  }
  UnitFullscreenAd* pick = candidates.front().unit;
  // The date is written only when the pick changes. If the current unit wins again, perhaps as the
  // only one loaded, its time runs on and the penalty grows until another unit takes over.
  if (!lastSwitchedAd_ || pick->AdUnitId() != *lastSwitchedAd_) {
    lastSwitchedAd_ = pick->AdUnitId();
    adSwitchDates_[pick->AdUnitId()] = now;
    ApplovinLogger().DebugFormat(std::string(Tag()) + " {0} switched to at: {1}", pick->AdUnitId(),
                                 LocalDateText());
  }
  selectedAd_ = pick;
  Debug(std::string(Tag()) +
        (Rewarded() ? " Current rewarded video switched to \""
                    : " Current interstitial switched to \"") +
        pick->AdUnitId() + "\"");
}

// Runs before the new choice is made, so the "current" unit it logs is the previous pick.
void MultiFullscreenAd::LogAds() {
  const std::string tag = Tag();
  const char* kind = Rewarded() ? "Rewarded Video" : "Interstitial";
  if (selectedAd_)
    ApplovinLogger().DebugFormat(tag + " Current " + kind + " ad unit is {0}, ecpm: {1}",
                                 selectedAd_->AdUnitId(), selectedAd_->Revenue());
  else
    Debug(tag + " No current " + kind + "!");
  for (auto& unit : adList_)
    ApplovinLogger().DebugFormat(tag + " " + kind + " {0}, ecpm: {1}", unit->AdUnitId(),
                                 unit->Revenue());
}

void MultiFullscreenAd::BlockLoad() {
  blockLoad_ = true;
  if (!Rewarded()) Debug("[MULTIINTERAD] Block loading");
}

void MultiFullscreenAd::UnblockLoad() {
  blockLoad_ = false;
  if (!Rewarded()) Debug("[MULTIINTERAD] Unblock loading");
  if (loadRequested_) {
    if (!Rewarded()) Debug("[MULTIINTERAD] Load was requested while blocked, loading now...");
    // Cleared before Load, so that a request noted by a new block during the call is not lost.
    loadRequested_ = false;
    Load();
  }
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
