/*
 * Puts one AppLovin ad, picked in the constructor, behind a single front for rewarded videos or
 * interstitials. Calls go down to current_, and its events come back through forwarders that raise
 * them on this object. The load block lives here alone: a blocked Load never reaches the chosen
 * ad, and UnblockLoad replays it. The choice is not made again later, so a changed setting has no
 * effect on an existing object.
 */
#include "ads/applovin/BusinessFullscreenAd.h"

#include "ads/applovin/AdRecords.h"
#include "ads/applovin/ApplovinMediationServiceConfig.h"
#include "ads/applovin/Interstitials/MultiInterstitialAd.h"
#include "ads/applovin/Interstitials/UnitInterstitialAd.h"
#include "ads/applovin/RewardedVideos/MultiRewardedVideoAd.h"
#include "ads/applovin/RewardedVideos/UnitRewardedVideoAd.h"
#include "engine/MainThread.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

BusinessFullscreenAd::BusinessFullscreenAd(UnitFullscreenAd::Kind kind,
                                           const ApplovinMediationServiceConfig& config)
    : kind_(kind) {
  // The rewarded branch builds both candidates, the interstitial branch only the chosen one, so
  // either pointer can be null there. In both cases current_ points into one of the two owners and
  // must not outlive it.
  if (Rewarded()) {
    // Both candidates are built; the one not chosen is never initialized, loaded or shown.
    multiAd_ =
        std::make_unique<RewardedVideos::MultiRewardedVideoAd>(config.RewardedVideoAdUnitIds());
    defaultAd_ = std::make_unique<RewardedVideos::UnitRewardedVideoAd>(config.RewardedVideoID());
    if (config.UseRewardedVideoRevenueOptimization())
      current_ = multiAd_.get();
    else
      current_ = defaultAd_.get();
  } else if (config.UseInterstitialRevenueOptimization()) {
    ApplovinLogger().Debug("[INTERBUSINESS] Select multi ad");
    multiAd_ = std::make_unique<Interstitials::MultiInterstitialAd>(config.InterstitialAdUnitIds());
    current_ = multiAd_.get();
  } else {
    ApplovinLogger().Debug("[INTERBUSINESS] Select default ad");
    defaultAd_ = std::make_unique<Interstitials::UnitInterstitialAd>(config.InterstitialID());
    current_ = defaultAd_.get();
  }
  // Stays empty for rewarded videos, which makes the forwarders silent.
  std::function<void(const char*)> log;
  if (!Rewarded())
    log = [](const char* event) {
      // Converted to a string so that the comparisons below look at the text and not at pointer
      // values.
      const std::string e = event;
      if (e == "OnFailedToLoad" || e == "OnLoaded") ApplovinLogger().Debug("[INTERBUSINESS] " + e);
    };
  // Data() is called when Shown is raised, not here, so listeners get the record current at that
  // moment. The handlers hold this object's address, so it has to stay in place while they are
  // connected.
  forwarders_ = ForwardFullscreenEvents(
      *current_, *this, [this] { return Data(); }, log);
}

std::string BusinessFullscreenAd::CurrentText() const {
  // The owner is tested as well, because a null current_ would equal a null multiAd_.
  if (current_ == multiAd_.get() && multiAd_) return multiAd_->ToString();
  if (defaultAd_ && current_ == defaultAd_.get()) return defaultAd_->ToString();
  return "";
}

void BusinessFullscreenAd::Initialize() {
  if (Rewarded()) {
    ApplovinLogger().DebugFormat("[REWARDEDBUSINESS] Init request for ad {0}", CurrentText());
  } else {
    ApplovinLogger().Debug("[INTERBUSINESS] Initialize current");
  }
  if (current_) current_->Initialize();
}

void BusinessFullscreenAd::Load() {
  SJ_MAIN_THREAD_ONLY("BusinessFullscreenAd::Load");
  // Only the fact of a request is kept, so three blocked calls lead to one load.
  if (blockLoad_) {
    if (!Rewarded())
      ApplovinLogger().Debug("[INTERBUSINESS] Load is blocked, will load once unblocked...");
    loadRequested_ = true;
    return;
  }
  if (Rewarded())
    ApplovinLogger().DebugFormat("[REWARDEDBUSINESS] Load request for ad {0}", CurrentText());
  else
    ApplovinLogger().Debug("[INTERBUSINESS] Load current");
  if (current_) current_->Load();
}

void BusinessFullscreenAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("BusinessFullscreenAd::Show");
  if (Rewarded())
    ApplovinLogger().DebugFormat("[REWARDEDBUSINESS] Show request for ad {0}", CurrentText());
  else
    ApplovinLogger().Debug("[INTERBUSINESS] Show current");
  if (current_) current_->Show(adTag);
}

// Holds back later Load calls only; a load already running in the chosen ad goes on.
void BusinessFullscreenAd::BlockLoad() {
  if (Rewarded()) {
    blockLoad_ = true;
    ApplovinLogger().Debug(
        "[REWARDEDBUSINESS] Loading is blocked! Any load request will be carried out when "
        "unblocked");
  } else {
    ApplovinLogger().Debug("[INTERBUSINESS] Block loading");
    blockLoad_ = true;
  }
}

void BusinessFullscreenAd::UnblockLoad() {
  blockLoad_ = false;
  ApplovinLogger().Debug(Rewarded() ? "[REWARDEDBUSINESS] Loading is no longer blocked!"
                                    : "[INTERBUSINESS] Unblock loading");
  if (loadRequested_) {
    ApplovinLogger().Debug(
        Rewarded() ? "[REWARDEDBUSINESS] Load was requested while blocked, load now..."
                   : "[INTERBUSINESS] Load was requested while blocked, will load now...");
    // Reset before the call, so a block set again by a listener during Load can record a fresh
    // request that is not wiped here.
    loadRequested_ = false;
    Load();
  }
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
