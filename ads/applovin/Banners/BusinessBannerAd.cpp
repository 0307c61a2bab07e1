/*
 * Runs the banner sources one after another behind a single pointer, current_, which answers the
 * queries and receives Show and Hide. With the fast banner current, Load starts it, holds back the
 * other ad kinds and arms the time-out; the Shown event and the time-out both lead to
 * OnContinueAfterFastBanner, which acts once. From there the revenue selection becomes current at
 * once, or the default banner loads in the background and takes over in its Loaded handler.
 * Initialize belongs before the first Load, since it connects the current source's events to this
 * object's own.
 */
#include "ads/applovin/Banners/BusinessBannerAd.h"

#include <fmt/format.h>

#include "ads/applovin/AdRecords.h"
#include "ads/applovin/ApplovinLinks.h"
#include "ads/applovin/ApplovinMediationService.h"
#include "engine/MainThread.h"
#include "framework/managers/TimeoutManager.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

using Kitsmith::Managers::TimeoutManager;

namespace {
void Debug(const std::string& text) {
  ApplovinLogger().Debug("[BANNERBUSINESS] " + text);
}
const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}
}  // namespace

BusinessBannerAd::BusinessBannerAd(const ApplovinMediationServiceConfig& config) {
  // Both units are borrowed from UnitBannerAd's cache, so they are held as raw pointers and not
  // deleted here.
  defaultBanner_ = UnitBannerAd::New(config.BannerID());
  fastBanner_ = UnitBannerAd::New(config.FastBannerId());
  // The selection starts from the first of these existing units that is on screen, so the fast
  // banner wins if both are showing.
  multiBanner_ = std::make_unique<MultipleBannerAd>(
      config.BannerAdUnitIds(), std::vector<UnitBannerAd*>{fastBanner_, defaultBanner_});
  if (config.UseFastBanner()) {
    current_ = fastBanner_;
    Debug("Set FAST BANNER as current banner");
  } else {
    current_ = defaultBanner_;
    Debug("Set DEFAULT BANNER as current banner");
  }
}

BusinessBannerAd::~BusinessBannerAd() {
  // The units outlive this object and the listeners hold its address, so each connection has to be
  // cut before the members go.
  UnregisterEvents();
  fastShown_.Disconnect();
  multiLoaded_.Disconnect();
  defaultLoaded_.Disconnect();
  if (auto* timeouts = TimeoutManager::Instance())
    timeouts->StopListeningForTimeout(
        FastBannerTimeoutContext,
        Kitsmith::Utilities::Callback<>::Bind(this, &BusinessBannerAd::OnFastBannerTimeout));
}

std::string BusinessBannerAd::SourceFlags() const {
  return fmt::format("(fast: {}, multi: {}, default: {})", TrueFalse(current_ == fastBanner_),
                     TrueFalse(current_ == multiBanner_.get()),
                     TrueFalse(current_ == defaultBanner_));
}

void BusinessBannerAd::RegisterEvents(IAdPartialScreen* source) {
  if (!source) return;
  // Connections are added to those already held, so two sources can forward at the same time until
  // UnregisterEvents drops them together.
  auto more = ForwardPartialScreenEvents(*source, *this);
  forwarders_.insert(forwarders_.end(), more.begin(), more.end());
}

void BusinessBannerAd::UnregisterEvents() {
  for (auto& c : forwarders_) c.Disconnect();
  forwarders_.clear();
}

void BusinessBannerAd::Initialize() {
  Debug("Initialize all banners");
  current_->Initialize();
  RegisterEvents(current_);
  Debug("Registered events to current banner");
}

void BusinessBannerAd::Load() {
  SJ_MAIN_THREAD_ONLY("BusinessBannerAd::Load");
  // Requests made while blocked collapse into one flag, which UnblockLoad turns into a single
  // load.
  if (blockLoad_) {
    loadRequested_ = true;
    return;
  }
  if (!current_ || current_->IsLoading() || current_->IsLoaded()) return;
  if (current_ != fastBanner_) {
    Debug("Load request made! Current banner is not fast banner");
    current_->Load();
    return;
  }
  Debug("Load request made! Current banner is fast banner. Blocking loading of other ad types");
  // A repeated Load, for example after a failed one, must not add a second Shown listener.
  if (!fastShown_.Connected())
    fastShown_ = fastBanner_->Shown().Add([this](AdDTOPtr) { OnContinueAfterFastBanner(); });
  fastBanner_->Load();
  BlockOthers(true);
  const ApplovinMediationServiceConfig* config = ApplovinMediationService::Instance().Config();
  // A time-out of 0 or less arms nothing, and the wait then ends through the Shown event alone.
  if (config && config->FastBannerTimeout() > 0) {
    if (auto* timeouts = TimeoutManager::Instance()) {
      timeouts->CreateContext(FastBannerTimeoutContext, config->FastBannerTimeout());
      timeouts->StartListeningForTimeout(
          FastBannerTimeoutContext,
          Kitsmith::Utilities::Callback<>::Bind(this, &BusinessBannerAd::OnFastBannerTimeout));
    }
  }
}

void BusinessBannerAd::BlockOthers(bool block) {
  ApplovinMediationService& service = ApplovinMediationService::Instance();
  IAd* others[] = {service.Interstitial(), service.RewardedVideo(), service.AppOpen(),
                   service.Mrec()};
  // The cast gives null for a missing ad or one that cannot be blocked, and such an entry is
  // skipped.
  for (IAd* ad : others)
    if (auto* blockable = dynamic_cast<Abstraction::IApplovinAd*>(ad))
      block ? blockable->BlockLoad() : blockable->UnblockLoad();
}

void BusinessBannerAd::OnFastBannerTimeout() {
  Debug("Fast banner timeout! Continue normally");
  OnContinueAfterFastBanner();
}

void BusinessBannerAd::OnContinueAfterFastBanner() {
  if (continued_) return;  // the show or the time-out, whichever came first
  // Set before the work below, so a call that comes back in while loads are being released returns
  // at once.
  continued_ = true;
  fastShown_.Disconnect();
  if (auto* timeouts = TimeoutManager::Instance())
    timeouts->StopListeningForTimeout(
        FastBannerTimeoutContext,
        Kitsmith::Utilities::Callback<>::Bind(this, &BusinessBannerAd::OnFastBannerTimeout));
  BlockOthers(false);
  Debug("Fast banner loaded or timed out, unblocking other ad types");
  const ApplovinMediationServiceConfig* config = ApplovinMediationService::Instance().Config();
  if (config && config->UseBannerRevenueOptimization()) {
    // The fast banner's own forwarders go first: the revenue selection forwards the events of its
    // units, normally the fast one among them, and each event would otherwise be raised twice.
    UnregisterEvents();
    Debug("Unregister current banner " + SourceFlags());
    current_ = multiBanner_.get();
    Debug("Switch to mutli banner");
    RegisterEvents(current_);
    Debug("Register multi banner");
    multiBanner_->Initialize();
    Debug("Initialize multi banner");
    // A selected unit that is already loaded can be shown now when auto-show is on. Otherwise the
    // first Loaded event decides, and the fast banner is remembered so the handler can ask whether
    // it is still on screen.
    UnitBannerAd* selected = multiBanner_->Selected();
    if (selected && selected->IsLoaded() && ApplovinLinks::Adlumen().AutoShowBannerAfterLoad()) {
      multiBanner_->Show(adTag_);
    } else {
      adObjectBeforeMultiBannerIsSetAsCurrent_ = fastBanner_;
      multiLoaded_ = multiBanner_->Loaded().Add([this] { MultiBannerOnLoadedAfterFastBanner(); });
    }
    // Requested after the listener is in place, so a load that completes at once is not missed. It
    // also starts the units that have not been loaded yet.
    multiBanner_->Load();
    Debug("Multi banner load request.");
    return;
  }
  // When both ids led to the same unit there is nothing to move on to, and it stays current.
  if (fastBanner_ == defaultBanner_) return;
  // The default banner's events are added to the fast banner's, because the fast one remains
  // current until the default has loaded.
  RegisterEvents(defaultBanner_);
  Debug("Register default banner");
  defaultBanner_->Initialize();
  Debug("Initialize default banner");
  defaultLoaded_ = defaultBanner_->Loaded().Add([this] { DefaultBannerOnLoadedAfterFastBanner(); });
  defaultBanner_->Load();
  Debug("Default banner load request.");
}

void BusinessBannerAd::MultiBannerOnLoadedAfterFastBanner() {
  multiLoaded_.Disconnect();
  IAdPartialScreen* kept = adObjectBeforeMultiBannerIsSetAsCurrent_;
  // A banner on screen is replaced even with auto-show off; with neither condition met, the loaded
  // selection waits for a call to Show.
  if ((kept && kept->IsShowing()) || ApplovinLinks::Adlumen().AutoShowBannerAfterLoad()) {
    current_->Show(adTag_);
    Debug("Show current banner " + SourceFlags());
    adObjectBeforeMultiBannerIsSetAsCurrent_ = nullptr;
  }
}

void BusinessBannerAd::DefaultBannerOnLoadedAfterFastBanner() {
  defaultLoaded_.Disconnect();
  // Both units were forwarding until now. Clearing everything and adding the default again leaves
  // one set of connections, and the fast banner's hiding and disposal below are no longer passed
  // on.
  UnregisterEvents();
  Debug("Unregister current banner " + SourceFlags());
  RegisterEvents(defaultBanner_);
  // Here current_ is still the fast banner, so it has to be hidden before the pointer moves. If
  // nothing was showing, only the pointer changes and the default banner is not put on screen.
  if (current_->IsShowing()) {
    current_->Hide();
    Debug("Dispose current banner " + SourceFlags());
    fastBanner_->Dispose();
    current_ = defaultBanner_;
    Debug("Switch to default banner");
    defaultBanner_->Show(adTag_);
    Debug("Show current banner " + SourceFlags());
  } else {
    Debug("Dispose current banner " + SourceFlags());
    fastBanner_->Dispose();
    current_ = defaultBanner_;
    Debug("Switch to default banner");
  }
}

void BusinessBannerAd::Show(const std::optional<std::string>& adTag) {
  Debug("Request to show current banner with tag " + adTag.value_or(""));
  // Kept so that a later switch of source shows its banner under the same tag.
  adTag_ = adTag;
  if (current_) current_->Show(adTag);
}

void BusinessBannerAd::Hide() {
  Debug("Request to hide current banner");
  if (current_) current_->Hide();
}

void BusinessBannerAd::Destroy() {
  if (fastBanner_) fastBanner_->Destroy();
  if (defaultBanner_) defaultBanner_->Destroy();
  if (multiBanner_) multiBanner_->Destroy();
  // Disconnected last, so events raised while the units are being destroyed still reach the
  // listeners.
  UnregisterEvents();
}

void BusinessBannerAd::Dispose() {
  if (fastBanner_) fastBanner_->Dispose();
  if (defaultBanner_) defaultBanner_->Dispose();
  if (multiBanner_) multiBanner_->Dispose();
  UnregisterEvents();
}

void BusinessBannerAd::BlockLoad() {
  blockLoad_ = true;
  Debug("Loading is blocked! Any load request will be carried out when unblocked");
}

void BusinessBannerAd::UnblockLoad() {
  // Both flags are cleared before Load runs; with the block still set, Load would only record the
  // request again.
  blockLoad_ = false;
  Debug("Loading is no longer blocked!");
  if (loadRequested_) {
    Debug("Load was requested while blocked, load now...");
    loadRequested_ = false;
    Load();
  }
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
