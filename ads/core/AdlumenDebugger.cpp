/*
 * Fills the ad module's debug page with rows that hold getters, not values, so each call reads the
 * units, settings and records as they are at that moment. The required step adds the service row
 * and subscribes to the five units, keeping their latest records in the Captured members. The
 * optional step builds rows over those members with small local helpers and adds the buttons. Rows
 * and handlers refer to the facade units and to this object, so both must outlive the page.
 */
#include "ads/core/AdlumenDebugger.h"

#include <limits>

#include "ads/core/Adlumen.h"
#include "ads/core/AdlumenUtility.h"
#include "ads/core/FacadeFullScreenAds.h"
#include "ads/core/FacadePartialScreenAds.h"

namespace CorvellaGames::AdlumenModule {
namespace {

using Text = std::function<std::string()>;

// Puts the comma in front of each number but the first: {100, 500, 1000} gives "100,500,1000", and
// an empty list gives empty text.
std::string JoinNumbers(const std::vector<int32_t>& numbers) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) out += (i ? "," : "") + std::to_string(numbers[i]);
  return out;
}

}  // namespace

// The static starts without a tag and is handed out by reference, so the edit row, the clear
// button and the Show buttons all work on the same value.
std::optional<std::string>& AdlumenDebugger::TestTag() {
  static std::optional<std::string> tag;
  return tag;
}

void AdlumenDebugger::InitializeRequiredParameters() {
  ModuleDebugger::InitializeRequiredParameters();
  IMediationService* service = Adlumen::Service();
  // The label is fixed here: if no service is registered at this moment, the row keeps the name
  // MediationService even when one arrives later.
  std::string name = service ? service->TypeName() : "MediationService";
  // The getter asks for the service afresh and tests it for null first, so a missing service reads
  // as not ready. The priority is below those of all the optional rows.
  AddRequiredView<bool>(
      name, [] { return Adlumen::Service() && Adlumen::Service()->Ready(); }, {},
      std::numeric_limits<int32_t>::min() + 5);
  // Each handler replaces the stored record with the newest one. The into reference points at a
  // member of this object, so the object must live as long as the subscriptions.
  auto capture = [](IAd& unit, Captured& into) {
    unit.AdDataObtained().Add([&into](AdDTOPtr ad) { into.ad = std::move(ad); });
    unit.RevenueDataObtained().Add(
        [&into](AdDTOPtr, AdRevenueDTOPtr revenue) { into.revenue = std::move(revenue); });
  };
  capture(Adlumen::Banner(), banner);
  capture(Adlumen::Interstitial(), interstitial);
  capture(Adlumen::RewardedVideo(), rewardedVideo);
  capture(Adlumen::AppOpen(), appOpen);
  capture(Adlumen::Mrec(), mrec);
}

// Priorities are grouped by kind: 100s banner, 200s interstitial, 300s rewarded video, 400s app
// open, 500s MREC, 600s general. Within a kind, state and settings come first, records start at
// 40, thresholds at 49 and buttons at 60. A new row should take a free number in its block.
void AdlumenDebugger::InitializeOptionalParameters() {
  const AdlumenConfig* config = Adlumen::Config();
  // Turns a pointer to a config member into a getter that reads Adlumen::Settings() on each call,
  // so a value overwritten later by remote settings shows without rebuilding the page.
  auto setting = [](auto member) { return [member] { return Adlumen::Settings().*member; }; };
  auto text = [this](const std::string& name, Text getter, int32_t priority) {
    AddOptionalView<std::string>(name, std::move(getter), {}, priority);
  };
  // The nine record rows of a kind, from base on.
  auto records = [&](const std::string& prefix, Captured* captured, int32_t base) {
    // Captures the address of the slot, not the record in it, so a row shows empty text before the
    // first ad and then follows each newer record.
    auto ad = [captured](auto field) -> Text {
      return [captured, field] { return captured->ad ? field(*captured->ad) : std::string(); };
    };
    // The same guard for the revenue slot. The two slots fill separately, so Source can have text
    // while Ecpm is still empty.
    auto revenue = [captured](auto field) -> Text {
      return [captured, field] {
        return captured->revenue ? field(*captured->revenue) : std::string();
      };
    };
    text(prefix + "Source", ad([](const AdDTO& a) { return a.Source; }), base + 0);
    text(prefix + "Revenue",
         revenue([](const AdRevenueDTO& r) { return AdlumenUtility::Invariant(r.Revenue()); }),
         base + 1);
    text(prefix + "LoadingDuration",
         ad([](const AdDTO& a) { return AdlumenUtility::Invariant(a.LoadingDuration()); }),
         base + 2);
    text(prefix + "WaterfallLatency",
         ad([](const AdDTO& a) { return std::to_string(a.WaterfallLatency); }), base + 3);
    text(prefix + "Id", ad([](const AdDTO& a) { return a.Id; }), base + 4);
    text(prefix + "Tag", ad([](const AdDTO& a) { return a.Tag; }), base + 5);
    text(prefix + "CreativeId", ad([](const AdDTO& a) { return a.CreativeId; }), base + 6);
    text(prefix + "Ecpm",
         revenue([](const AdRevenueDTO& r) { return AdlumenUtility::Invariant(r.Ecpm()); }),
         base + 7);
    // Ecpm() counts in cents, so 300 becomes 3 dollars here.
    text(prefix + "EcpmInDollar",
         revenue([](const AdRevenueDTO& r) { return AdlumenUtility::Invariant(r.Ecpm() / 100); }),
         base + 8);
  };
  auto thresholds = [&](const std::string& kind, std::vector<int32_t> AdlumenConfig::*ecpm,
                        std::vector<int32_t> AdlumenConfig::*cumulative, int32_t base) {
    text(
        kind + "EcpmEventThresholds", [ecpm] { return JoinNumbers(Adlumen::Settings().*ecpm); },
        base);
    text(
        kind + "CumulativeRevenueEventThresholds",
        [cumulative] { return JoinNumbers(Adlumen::Settings().*cumulative); }, base + 1);
  };
  // Takes three priorities from loading on, e.g. 103 to 105 for the banner.
  auto unitState = [&](IAd& unit, const std::string& prefix, int32_t loading) {
    AddOptionalView<bool>(
        prefix + "IsLoading", [&unit] { return unit.IsLoading(); }, {}, loading);
    AddOptionalView<bool>(
        prefix + "IsLoaded", [&unit] { return unit.IsLoaded(); }, {}, loading + 1);
    AddOptionalView<bool>(
        prefix + "IsShowing", [&unit] { return unit.IsShowing(); }, {}, loading + 2);
  };
  // Only a positive cooldown counts as capped: 12 gives true and 12, while -3 gives false and is
  // shown as 0.
  auto cap = [&](CappedFullScreenAd& unit, const std::string& prefix, int32_t base) {
    AddOptionalView<bool>(
        prefix + "IsCapped", [&unit] { return unit.Cooldown() > 0; }, {}, base);
    AddOptionalView<float>(
        prefix + "Cooldown",
        [&unit] { return unit.Cooldown() > 0 ? static_cast<float>(unit.Cooldown()) : 0.f; }, {},
        base + 1);
    text(
        prefix + "NextShowTime",
        [&unit] { return AdlumenUtility::InvariantDateTime(unit.NextShowTime()); }, base + 2);
  };
  using C = AdlumenConfig;

  AddOptionalButton(
      "OpenDebugMenu", [] { Adlumen::OpenDebugMenu(); }, 1);

  // The [&] lambdas below outlive this function, yet bannerUnit is itself a reference, so they
  // hold the facade unit. A local object captured this way would dangle once the function
  // returned.
  BannerAd& bannerUnit = Adlumen::Banner();
  AddOptionalView<int32_t>(
      "BannerRetryAttempt", [&] { return bannerUnit.RetryAttempt(); }, {}, 100);
  AddOptionalView<bool>("AutoLoadBannerAfterInit", setting(&C::AutoLoadBannerAfterInit), {}, 101);
  AddOptionalView<bool>("AutoShowBannerAfterLoad", setting(&C::AutoShowBannerAfterLoad), {}, 102);
  unitState(bannerUnit, "Banner", 103);
  // Fills 140 to 148 and the thresholds follow at 149, so a tenth record row would run into them.
  records("Banner", &banner, 140);
  thresholds("Banner", &C::BannerEcpmEventThresholds, &C::BannerCumulativeRevenueEventThresholds,
             149);
  AddOptionalButton(
      "BannerLoad", [&] { bannerUnit.Load(); }, 160);
  AddOptionalButton(
      "BannerShow", [&] { bannerUnit.Show(TestTag()); }, 161);
  AddOptionalButton(
      "BannerHide", [&] { bannerUnit.Hide(); }, 162);
  AddOptionalButton(
      "BannerDestroy", [&] { bannerUnit.Destroy(); }, 163);

  InterstitialAd& interUnit = Adlumen::Interstitial();
  AddOptionalView<int32_t>(
      "InterstitialRetryAttempt", [&] { return interUnit.RetryAttempt(); }, {}, 200);
  AddOptionalView<bool>("AutoLoadInterstitialAfterInit", setting(&C::AutoLoadInterstitialAfterInit),
                        {}, 201);
  AddOptionalView<bool>("AutoLoadInterstitialAfterClose",
                        setting(&C::AutoLoadInterstitialAfterClose), {}, 202);
  AddOptionalView<int32_t>("FirstInterstitialShowCap", setting(&C::FirstInterstitialShowCap), {},
                           203);
  AddOptionalView<int32_t>("InterstitialShowCap", setting(&C::InterstitialShowCap), {}, 204);
  unitState(interUnit, "Interstitial", 206);
  cap(interUnit, "Interstitial", 209);
  records("Interstitial", &interstitial, 240);
  thresholds("Interstitial", &C::InterstitialEcpmEventThresholds,
             &C::InterstitialCumulativeRevenueEventThresholds, 249);
  AddOptionalButton(
      "InterstitialLoad", [&] { interUnit.Load(); }, 260);
  AddOptionalButton(
      "InterstitialShow", [&] { interUnit.Show(TestTag()); }, 261);

  RewardedVideoAd& rewardedUnit = Adlumen::RewardedVideo();
  AddOptionalView<int32_t>(
      "RewardedVideoRetryAttempt", [&] { return rewardedUnit.RetryAttempt(); }, {}, 300);
  AddOptionalView<bool>("AutoLoadRewardedVideoAfterInit",
                        setting(&C::AutoLoadRewardedVideoAfterInit), {}, 301);
  AddOptionalView<bool>("AutoLoadRewardedVideoAfterClose",
                        setting(&C::AutoLoadRewardedVideoAfterClose), {}, 302);
  unitState(rewardedUnit, "RewardedVideo", 303);
  records("RewardedVideo", &rewardedVideo, 340);
  thresholds("RewardedVideo", &C::RewardedVideoEcpmEventThresholds,
             &C::RewardedVideoCumulativeRevenueEventThresholds, 349);
  AddOptionalButton(
      "RewardedVideoLoad", [&] { rewardedUnit.Load(); }, 360);
  AddOptionalButton(
      "RewardedVideoShow",
      [&] {
        // This Show takes its two callbacks ahead of the tag; here they only log which way the
        // show ended.
        rewardedUnit.Show([] { Adlumen::Log().Info("Rewarded Video watched"); },
                          [] { Adlumen::Log().Info("Rewarded Video aborted"); }, TestTag());
      },
      361);

  AppOpenAd& appOpenUnit = Adlumen::AppOpen();
  AddOptionalView<int32_t>(
      "AppOpenRetryAttempt", [&] { return appOpenUnit.RetryAttempt(); }, {}, 400);
  AddOptionalView<bool>("AutoLoadAppOpenAfterInit", setting(&C::AutoLoadAppOpenAfterInit), {}, 402);
  AddOptionalView<bool>("AutoLoadAppOpenAfterClose", setting(&C::AutoLoadAppOpenAfterClose), {},
                        403);
  AddOptionalView<int32_t>("FirstAppOpenShowCap", setting(&C::FirstAppOpenShowCap), {}, 404);
  AddOptionalView<int32_t>("AppOpenShowCap", setting(&C::AppOpenShowCap), {}, 405);
  // The empty prefix gives these rows bare names such as IsLoading, IsCapped and Source, while the
  // retry, settings and threshold rows keep the AppOpen prefix. The Load and Show buttons below
  // are bare as well.
  unitState(appOpenUnit, "", 406);
  cap(appOpenUnit, "", 409);
  records("", &appOpen, 440);
  thresholds("AppOpen", &C::AppOpenEcpmEventThresholds, &C::AppOpenCumulativeRevenueEventThresholds,
             449);
  AddOptionalButton(
      "Load", [&] { appOpenUnit.Load(); }, 460);
  AddOptionalButton(
      "Show", [&] { appOpenUnit.Show(TestTag()); }, 461);

  MrecAd& mrecUnit = Adlumen::Mrec();
  AddOptionalView<int32_t>(
      "MrecRetryAttempt", [&] { return mrecUnit.RetryAttempt(); }, {}, 500);
  AddOptionalView<bool>("AutoLoadMrecAfterInit", setting(&C::AutoLoadMrecAfterInit), {}, 501);
  unitState(mrecUnit, "Mrec", 503);
  records("Mrec", &mrec, 540);
  thresholds("Mrec", &C::MrecEcpmEventThresholds, &C::MrecCumulativeRevenueEventThresholds, 549);
  AddOptionalButton(
      "MrecLoad", [&] { mrecUnit.Load(); }, 560);
  AddOptionalButton(
      "MrecShow", [&] { mrecUnit.Show(TestTag()); }, 561);
  AddOptionalButton(
      "MrecHide", [&] { mrecUnit.Hide(); }, 562);
  AddOptionalButton(
      "MrecDestroy", [&] { mrecUnit.Destroy(); }, 563);

  // The one view here with a setter. A missing tag reads as empty text, and a write always stores
  // a tag, so this row can't go back to having none.
  AddOptionalView<std::string>(
      "TestTag", [] { return TestTag().value_or(""); },
      [](std::string tag) { TestTag() = std::move(tag); }, 600);
  // Returns to no tag at all, which the Show buttons pass on as an empty optional, not as an empty
  // string.
  AddOptionalButton(
      "ClearTestTag", [] { TestTag().reset(); }, 601);
  AddOptionalView<bool>(
      "FirstSession", [] { return Adlumen::FirstSession(); }, {}, 602);
  AddOptionalView<bool>("CumulativeEcpmEvents", setting(&C::CumulativeEcpmEvents), {}, 608);
  AddOptionalView<int32_t>("MaxEcpmThreshold", setting(&C::MaxEcpmThreshold), {}, 609);
  AddOptionalView<bool>("SendEcpmEventsToAdjust", setting(&C::SendEcpmEventsToAdjust), {}, 611);
  AddOptionalView<bool>("SendAdRevenueEventsToAdjust", setting(&C::SendAdRevenueEventsToAdjust), {},
                        612);
  AddOptionalView<bool>("SendEcpmEventsToFirebase", setting(&C::SendEcpmEventsToFirebase), {}, 613);
  AddOptionalView<bool>("SendAdRevenueEventsToFirebase", setting(&C::SendAdRevenueEventsToFirebase),
                        {}, 614);
  AddOptionalView<bool>("OpenMediationDebuggerOnTestDevices",
                        setting(&C::OpenMediationDebuggerOnTestDevices), {}, 617);
  (void)config;
}

}  // namespace CorvellaGames::AdlumenModule
