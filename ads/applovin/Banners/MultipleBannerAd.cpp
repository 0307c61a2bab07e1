/*
 * Keeps a list of banner units and one selected unit: queries and Show go to the selected one,
 * while Load, Hide, Destroy and Dispose go through the list. Initialize connects the units' events
 * to this object and starts the routine, whose steps call SelectAdByRevenue to choose among the
 * loaded units. The times in lastShownDate_, keyed by unit id, are set at construction, at
 * Initialize and at each show made here, and they decide when a switch is forced.
 */
#include "ads/applovin/Banners/MultipleBannerAd.h"

#include <fmt/format.h>
#include <algorithm>

#include "ads/applovin/AdRecords.h"
#include "ads/applovin/ApplovinMediationService.h"
#include "engine/MainThread.h"
#include "engine/routine/RoutineScheduler.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

namespace {
void Debug(const std::string& text) {
  ApplovinLogger().Debug("[MULTIBANNERAD] " + text);
}
}  // namespace

MultipleBannerAd::MultipleBannerAd(const std::vector<std::string>& ids,
                                   const std::vector<UnitBannerAd*>& existingUnits) {
  const double now = LocalSeconds();
  std::vector<std::string> seen;
  for (const auto& raw : ids) {
    // Ids are compared after trimming, so "a", " a " and "b" give two units, with the first
    // position kept.
    const std::string id = Trim(raw);
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    seen.push_back(id);
    UnitBannerAd* unit = UnitBannerAd::New(id);
    bannerList_.push_back(unit);
    // Without this entry the map would supply 0 on first reading and the unit would look long
    // overdue.
    lastShownDate_[id] = now;
  }
  // A unit already on screen is adopted as the selected one, so a later switch knows what to hide;
  // otherwise the first id leads.
  for (UnitBannerAd* unit : existingUnits)
    if (unit && unit->IsShowing()) {
      selected_ = unit;
      break;
    }
  if (!selected_ && !bannerList_.empty()) selected_ = bannerList_.front();
}

MultipleBannerAd::~MultipleBannerAd() {
  for (auto& c : forwarders_) c.Disconnect();
  // The scheduler may already be gone at shutdown, and routines are stopped only while it exists.
  if (engine::RoutineScheduler::Current())
    for (auto& r : routines_) engine::Routines::Stop(r);
}

void MultipleBannerAd::Initialize() {
  Debug("Initialize");
  const double now = LocalSeconds();
  for (UnitBannerAd* unit : bannerList_) {
    unit->Initialize();
    lastShownDate_[unit->BannerUnitId()] = now;
    auto more = ForwardPartialScreenEvents(*unit, *this);
    forwarders_.insert(forwarders_.end(), more.begin(), more.end());
  }
  // Without a scheduler no polling starts, and the selection changes only through direct calls to
  // SelectAdByRevenue.
  if (engine::RoutineScheduler::Current())
    routines_.push_back(engine::Routines::Start(SelectBannerRoutine()));
}

engine::Routine MultipleBannerAd::SelectBannerRoutine() {
  // life_ dies with this object, so a failed lock after a wait means the members must not be
  // touched any more.
  std::weak_ptr<void> life = life_;
  // The config is fetched anew for each wait, so a changed poll interval counts from the next one.
  auto config = [] { return ApplovinMediationService::Instance().Config(); };
  if (!config()) co_return;
  ApplovinLogger().DebugFormat(
      "[MULTIBANNERAD] Start select banner routine with initial delay of {0} and poll interval "
      "of {1}",
      config()->BannerInitialPollDelay(), config()->BannerRevenuePollInterval());
  co_await engine::WaitForSecondsRealtime{config()->BannerInitialPollDelay()};
  if (!life.lock()) co_return;
  Debug("Initial select ad call");
  SelectAdByRevenue();
  for (;;) {
    ApplovinLogger().DebugFormat("[MULTIBANNERAD] Waiting {0} seconds...",
                                 config()->BannerRevenuePollInterval());
    co_await engine::WaitForSecondsRealtime{config()->BannerRevenuePollInterval()};
    if (!life.lock()) co_return;
    Debug("POLL!");
    SelectAdByRevenue();
  }
}

void MultipleBannerAd::Load() {
  if (blockLoad_) {
    loadRequested_ = true;
    return;
  }
  // The whole list is loaded, not just the selected unit, so that the polling has revenues to
  // compare.
  for (UnitBannerAd* unit : bannerList_) unit->Load();
}

void MultipleBannerAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("MultipleBannerAd::Show");
  Debug(selected_ ? "Show selected banner: " + selected_->BannerUnitId() : "No banner selected");
  // Stored even when nothing is selected, since a later switch on screen reuses it.
  currentAdTag_ = adTag;
  if (!selected_) return;
  selected_->Show(adTag);
  lastShownDate_[selected_->BannerUnitId()] = LocalSeconds();
}

void MultipleBannerAd::Hide() {
  for (UnitBannerAd* unit : bannerList_)
    if (unit->IsShowing()) unit->Hide();
}

void MultipleBannerAd::Destroy() {
  for (UnitBannerAd* unit : bannerList_) unit->Destroy();
}

void MultipleBannerAd::Dispose() {
  for (UnitBannerAd* unit : bannerList_) unit->Dispose();
}

void MultipleBannerAd::UnblockLoad() {
  blockLoad_ = false;
  if (loadRequested_) {
    loadRequested_ = false;
    Load();
  }
}

void MultipleBannerAd::SelectAdByRevenue() {
  const ApplovinMediationServiceConfig* config = ApplovinMediationService::Instance().Config();
  const double interval = config ? config->BannerForceSwitchInterval() : 0;
  const double now = LocalSeconds();
  auto since = [&](UnitBannerAd* unit) { return now - lastShownDate_[unit->BannerUnitId()]; };
  std::vector<UnitBannerAd*> candidates;
  // A selected unit that is not loaded is no candidate, so the best loaded unit replaces it
  // without waiting for the interval.
  for (UnitBannerAd* unit : bannerList_)
    if (unit->IsLoaded()) candidates.push_back(unit);
  // The sort is stable: units with equal revenue keep their list order, and the earlier id wins.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](UnitBannerAd* a, UnitBannerAd* b) { return a->Revenue() > b->Revenue(); });
  if (selected_)
    ApplovinLogger().DebugFormat("[MULTIBANNERAD] Current banner ad unit is {0}, ecpm: {1}",
                                 selected_->BannerUnitId(), selected_->Revenue());
  else
    Debug("No current banner!");
  for (UnitBannerAd* unit : candidates)
    ApplovinLogger().DebugFormat("[MULTIBANNERAD] Banner {0}, ecpm: {1}, seconds since switch: {2}",
                                 unit->BannerUnitId(), unit->Revenue(), since(unit));
  if (candidates.empty()) {
    Debug("Empty selection, skip");
    return;
  }
  UnitBannerAd* best = candidates.front();
  if (selected_ && best->BannerUnitId() == selected_->BannerUnitId()) {
    // With an interval of 20 and a unit stamped at 0, passes at 5 and 15 keep it and the pass at
    // 25 forces a switch. A blank id is never forced out.
    if (IsBlank(best->BannerUnitId()) || since(best) < interval) {
      Debug("Current banner selected, skipping...");
      return;
    }
    ApplovinLogger().DebugFormat(
        "[MULTIBANNERAD] Banner {0} has been shown for over {1}, forcing switch and selecting the "
        "ad that hasn't been shown for the longest time...",
        best->BannerUnitId(), interval);
    UnitBannerAd* oldest = nullptr;
    // Of loaded units shown 25 and 40 seconds ago the second is taken; on a tie the earlier in the
    // list stays. If the current unit is the only one loaded, it is picked again.
    for (UnitBannerAd* unit : bannerList_)
      if (unit->IsLoaded() && (!oldest || since(unit) > since(oldest))) oldest = unit;
    if (!oldest) {
      Debug("Empty selection, skip");
      return;
    }
    best = oldest;
    ApplovinLogger().DebugFormat(
        "[MULTIBANNERAD] Banner {0} was last shown {1} seconds ago. Selecting...",
        best->BannerUnitId(), since(best));
  }
  // Read before Hide, which would change the answer.
  const bool wasShowing = selected_ && selected_->IsShowing();
  ApplovinLogger().DebugFormat(
      "[MULTIBANNERAD] Banner \"{0}\" (was showing: {1}) will be switched with \"{2}\"",
      selected_ ? selected_->BannerUnitId() : "", wasShowing, best->BannerUnitId());
  // Off screen, only the pointer moves and no time is stamped. On screen, the new unit's time
  // starts at its show, while the old unit keeps the time it was put up, not the time it was
  // hidden.
  if (wasShowing) {
    Debug("Hide \"" + selected_->BannerUnitId() + "\" and show \"" + best->BannerUnitId() + "\"");
    selected_->Hide();
    best->Show(currentAdTag_);
    lastShownDate_[best->BannerUnitId()] = LocalSeconds();
  }
  selected_ = best;
  Debug("Current banner switched to \"" + best->BannerUnitId() + "\"");
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
