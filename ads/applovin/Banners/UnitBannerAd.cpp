/*
 * Runs a MAX banner from creation to removal and turns the SDK's callbacks into state flags,
 * records and events. Initialize subscribes, Load creates the view, and the loaded callback fills
 * the flags and records that listeners read. The SDK handlers only compare the unit id and post
 * the rest, so members change on the main thread. Load clears isShowing_, so Show has to come
 * after it. Hide and Destroy call the SDK first and raise their event last, when the flags already
 * match.
 */
#include "ads/applovin/Banners/UnitBannerAd.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <map>

#include "ads/applovin/ApplovinMediationService.h"
#include "ads/core/AdFormat.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/window/Screen.h"
#include "framework/utilities/DateTimeUtility.h"
#include "platform/applovin/MaxSdk.h"
#include "platform/applovin/MaxSdkCallbacks.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

using Kitsmith::Utilities::DateTimeUtility;
using platform::applovin::AdInfo;
using platform::applovin::ErrorInfo;
using platform::applovin::MaxSdk;
using platform::applovin::MaxSdkCallbacks;
using platform::applovin::MaxSdkUtils;

namespace {
std::map<std::string, std::unique_ptr<UnitBannerAd>>& Cache() {
  // Allocated once and not deleted, so no unit's destructor runs during static teardown, when
  // objects it unsubscribes from could already be gone.
  static auto* cache = new std::map<std::string, std::unique_ptr<UnitBannerAd>>();
  return *cache;
}
std::vector<std::unique_ptr<UnitBannerAd>>& Retired() {
  static auto* retired = new std::vector<std::unique_ptr<UnitBannerAd>>();
  return *retired;
}
void Info(const std::string& text) {
  ApplovinLogger().Info("[UNITBANNERAD] " + text);
}
}  // namespace

UnitBannerAd* UnitBannerAd::New(const std::string& adUnitId) {
  const std::string id = Trim(adUnitId);
  // Indexing adds an empty slot for a new id, which the next line fills, so " abc " and "abc" lead
  // to the same unit. An empty id gets a unit too, but its Load stops before any SDK call.
  auto& slot = Cache()[id];
  if (!slot) slot.reset(new UnitBannerAd(id));
  return slot.get();
}

void UnitBannerAd::ResetCacheForTests() {
  for (auto& [id, unit] : Cache()) {
    // Units move to Retired() instead of being deleted, so pointers handed out by New stay valid.
    // Dropping life_ expires the weak pointers that pending work still holds.
    unit->Unsubscribe();
    unit->life_.reset();
    Retired().push_back(std::move(unit));
  }
  Cache().clear();
}

UnitBannerAd::UnitBannerAd(std::string trimmedId)
    : extraParameters_(MakeExtraParameters()), bannerUnitId_(std::move(trimmedId)) {}

UnitBannerAd::~UnitBannerAd() {
  Unsubscribe();
}

void UnitBannerAd::Unsubscribe() {
  // Clearing the list afterwards makes a second call do nothing, as when the destructor follows
  // Dispose.
  for (auto& off : unsubscribe_) off();
  unsubscribe_.clear();
}

void UnitBannerAd::Initialize() {
  Info("Attempt to initialize banner: " + bannerUnitId_);
  if (initialized_) return;
  initialized_ = true;
  Info("Initializing banner: " + bannerUnitId_);
  std::weak_ptr<void> life = life_;
  // The handlers filter on this copy, so they read no member of the unit outside the main thread.
  const std::string own = bannerUnitId_;
  auto& f = MaxSdkCallbacks::Banner();
  auto post = [life](std::function<void()> work) { PostToMainThread(life, std::move(work)); };
  uint64_t id = f.OnAdLoadedEvent.Add([this, post, own](std::string unit, AdInfo info) {
    if (unit != own) return;
    post([this, unit, info] {
      const bool wasShowing = isShowing_;
      networkName_ = info.NetworkName;
      // The name has to be stored first, because the width depends on it, and a reload may come
      // from another network. Only a banner on show is adjusted: the adjustment ends in ShowBanner
      // and would reveal a hidden one.
      if (wasShowing) AdjustBannerSizeForNetwork();
      Info("OnBannerAdLoaded: " + unit);
      Info(info.ToString());
      // The flags change before the events are raised, so a listener that asks IsLoaded() or
      // IsLoading() gets the new state.
      isLoaded_ = true;
      isLoading_ = false;
      revenue_ = info.Revenue;
      loaded_.Raise();
      loadedStatusChanged_.Raise();
      if (!records_.data) records_ = NewLoadRecords(unit, AdFormat::Banner);
      FillFromAdInfo(*records_.data, info, /*withNetworkPlacement=*/true);
      adDataObtained_.Raise(records_.data);
      records_.data->StartLoadingTime = DateTimeUtility::UtcNow();
    });
  });
  // The variable id is reused for the next event, so each remover captures it by value; by
  // reference it would point at a dead local.
  unsubscribe_.push_back([&f, id] { f.OnAdLoadedEvent.Remove(id); });
  id = f.OnAdLoadFailedEvent.Add([this, post, own](std::string unit, ErrorInfo error) {
    if (unit != own) return;
    post([this, unit, error] {
      Info("OnBannerAdLoadFailed: " + unit);
      Info(error.ToString());
      isLoaded_ = isLoading_ = false;
      failedToLoad_.Raise();
      records_.error = NewError(AdOpError::Load, error.Code);
      // A failure can arrive with no record from Load. Only the data part is taken here, since
      // replacing the whole set would lose the error stored just above.
      if (!records_.data) records_.data = NewLoadRecords(unit, AdFormat::Banner).data;
      records_.data->EndLoadingTime = DateTimeUtility::UtcNow();
      errorDataObtained_.Raise(records_.data, records_.error);
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdLoadFailedEvent.Remove(id); });
  id = f.OnAdClickedEvent.Add([this, post, own](std::string unit, AdInfo) {
    if (unit != own) return;
    post([this, unit] {
      Info("OnBannerAdClicked: " + unit);
      clicked_.Raise();
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdClickedEvent.Remove(id); });
  id = f.OnAdRevenuePaidEvent.Add([this, post, own](std::string unit, AdInfo info) {
    if (unit != own) return;
    post([this, unit, info] {
      Info("OnBannerAdRevenuePaid: " + unit);
      records_.revenue = std::make_shared<AdRevenueDTO>();  // one record per payment
      records_.revenue->SetRevenue(info.Revenue);
      revenueDataObtained_.Raise(records_.data, records_.revenue);
    });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdRevenuePaidEvent.Remove(id); });
  id = f.OnAdExpandedEvent.Add([post, own](std::string unit, AdInfo) {
    if (unit != own) return;
    post([unit] { engine::Log::Plain("[UNITBANNERAD] OnBannerAdExpanded: " + unit); });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdExpandedEvent.Remove(id); });
  id = f.OnAdCollapsedEvent.Add([post, own](std::string unit, AdInfo) {
    if (unit != own) return;
    post([unit] { Info("OnBannerAdCollapsed: " + unit); });
  });
  unsubscribe_.push_back([&f, id] { f.OnAdCollapsedEvent.Remove(id); });
}

void UnitBannerAd::Load() {
  SJ_MAIN_THREAD_ONLY("UnitBannerAd::Load");
  // While blocked, any number of requests shrink to one flag, which UnblockLoad turns into a
  // single load.
  if (blockLoad_) {
    loadRequested_ = true;
    return;
  }
  if (isLoaded_ || isLoading_) return;
  if (bannerUnitId_.empty()) {
    Info("Banner ID is invalid (" + bannerUnitId_ + ")");
    return;
  }
  // Without a config the method returns before it touches a flag or record, so a later Load can
  // still start normally.
  const ApplovinMediationServiceConfig* config = ApplovinMediationService::Instance().Config();
  if (!config) return;
  records_ = NewLoadRecords(bannerUnitId_, AdFormat::Banner);
  isLoaded_ = false;
  isLoading_ = true;
  isShowing_ = false;
  isDestroyed_ = false;
  loadedStatusChanged_.Raise();

  Info("Will create and load banner: " + bannerUnitId_);
  const float density = MaxSdkUtils::GetScreenDensity();
  const engine::render::Rect safeArea = engine::Screen::SafeArea();
  dpScreenWidth_ = safeArea.width / density;
  const int32_t offset = config->BannerVerticalOffset();
  const BannerPosition position = config->BannerPlacement();
  if (offset == 0) {
    MaxSdk::CreateBanner(bannerUnitId_, position);
  } else {
    // Offsets are in pixels and y is in dp from the top. With density 2, an offset of 100 gives y
    // = 50 for a top position. For a bottom one with a safe height of 1600 and a banner 50 dp
    // high, y = (1600 - 100) / 2 - 50 = 700, since the banner's own height must fit above the gap.
    // Other positions keep y at 0.
    float y = 0;
    switch (position) {
      case BannerPosition::TopLeft:
      case BannerPosition::TopCenter:
      case BannerPosition::TopRight:
        y = offset / density;
        break;
      case BannerPosition::BottomLeft:
      case BannerPosition::BottomCenter:
      case BannerPosition::BottomRight:
        y = (safeArea.height - offset) / density -
            MaxSdkUtils::GetAdaptiveBannerHeight(dpScreenWidth_);
        break;
      default:
        break;
    }
    MaxSdk::CreateBanner(bannerUnitId_, 0, y);
    MaxSdk::SetBannerWidth(bannerUnitId_, dpScreenWidth_);
  }
  if (!config->AdaptiveBanner)
    MaxSdk::SetBannerExtraParameter(bannerUnitId_, "adaptive_banner", "false");
  const BannerColor& c = config->BannerBackgroundColor;
  MaxSdk::SetBannerBackgroundColor(bannerUnitId_, {c.r, c.g, c.b, c.a});
  MaxSdk::SetBannerCustomData(bannerUnitId_, ExtraParametersJson(extraParameters_));
  Info("Created banner, loading: " + bannerUnitId_);
}

// Compares the name without regard to case and gives other networks the full width. For the
// matching one it takes 95 percent but not less than a floor: 1000 gives 950, 800 gives 780 (760
// is under the floor), 400 gives 380 and 330 gives 320.
float UnitBannerAd::WidthForNetwork(const std::string& networkName, float dpScreenWidth) {
  std::string lower = networkName;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (lower != "google admob") return dpScreenWidth;
  return std::max(dpScreenWidth * 0.95f, dpScreenWidth >= 780 ? 780.0f : 320.0f);
}

void UnitBannerAd::AdjustBannerSizeForNetwork() {
  Info("showed banner network name : " + networkName_);
  // The width is changed while the banner is hidden, and the banner is visible afterwards whatever
  // its state was before. Show relies on this for its actual ShowBanner call.
  MaxSdk::HideBanner(bannerUnitId_);
  MaxSdk::SetBannerWidth(bannerUnitId_, WidthForNetwork(networkName_, dpScreenWidth_));
  MaxSdk::ShowBanner(bannerUnitId_);
  // The layout a moment later, for the log; nothing when the engine (its host) is gone.
  if (!engine::RoutineScheduler::Current()) return;
  std::weak_ptr<void> life = life_;
  engine::Routines::Invoke(
      [this, life] {
        // By the time this runs the unit may have been dropped, so life is checked before any
        // member is read.
        if (!life.lock()) return;
        const auto l = MaxSdk::GetBannerLayout(bannerUnitId_);
        ApplovinLogger().Debug(
            fmt::format("[UNITBANNERAD] Banner layout:   x: {}  y: {}  width: {}  height: {}", l.x,
                        l.y, l.width, l.height));
      },
      0.1f);
}

void UnitBannerAd::Show(const std::optional<std::string>& adTag) {
  SJ_MAIN_THREAD_ONLY("UnitBannerAd::Show");
  Info("Attempt to show banner: " + bannerUnitId_);
  if (adTag && !adTag->empty()) MaxSdk::SetBannerPlacement(bannerUnitId_, *adTag);
  // Loading need not have finished. With no network name yet the full width is used, and the
  // loaded callback adjusts it again because isShowing_ is set.
  AdjustBannerSizeForNetwork();
  isShowing_ = true;
  shown_.Raise(records_.data);
}

void UnitBannerAd::Hide() {
  Info("Hide banner: " + bannerUnitId_);
  MaxSdk::HideBanner(bannerUnitId_);
  isShowing_ = false;
  hidden_.Raise();
}

void UnitBannerAd::Destroy() {
  Info("Destroy banner: " + bannerUnitId_);
  MaxSdk::DestroyBanner(bannerUnitId_);
  // With both load flags cleared, a later Load passes its early return and creates the banner
  // anew.
  isShowing_ = isLoaded_ = isLoading_ = false;
  isDestroyed_ = true;
  destroyed_.Raise();
}

void UnitBannerAd::Dispose() {
  Hide();
  Destroy();
  Unsubscribe();
}

void UnitBannerAd::UnblockLoad() {
  // Cleared before Load runs, or Load would only record the request again.
  blockLoad_ = false;
  if (loadRequested_) {
    loadRequested_ = false;
    Load();
  }
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
