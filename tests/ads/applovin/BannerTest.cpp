/*
 * Drives the AppLovin banners through a simulated SDK, from the service's banner object down to
 * single units and their placement. The fixture gives the simulator a default and a fast banner
 * unit, and the tests start the service, ask the banner to load or show, let time pass and then
 * read the recorded SDK calls. Control moves from the fast banner to the multi banner, which then
 * picks a unit by revenue. The simulator settings and the config must be filled in before the
 * service starts.
 */
#include "ApplovinFlow.h"
#include "ads/applovin/Banners/BusinessBannerAd.h"
#include "ads/applovin/Banners/UnitBannerAd.h"
#include "engine/window/Screen.h"

namespace applovintest {
namespace {

class BannerFlow : public ApplovinFlow {
 protected:
  void SetUp() override {
    ApplovinFlow::SetUp();
    config_["_androidBannerAdUnitID"] = "banner";
    // The spaces are deliberate: the simulator knows this unit as "banner-fast", so the id has to
    // be trimmed before it reaches the SDK.
    config_["androidFastBannerAdUnitId"] = " banner-fast ";
    sim_.networksByAdUnit["banner"] = {{"DefaultNet", 1.0, 1.0, 2, 2}};
    sim_.networksByAdUnit["banner-fast"] = {{"FastNet", 1.0, 0.5, 3, 3}};
    sim_.networksByAdUnit["rv-default"] = {{"Net", 1.0, 1.0, 5, 5}};
  }
  void TearDown() override {
    // The safe area is static state set by a test, so it is put back here to keep it out of the
    // next one.
    engine::Screen::Reset();
    ApplovinFlow::TearDown();
  }
  void FastBannerHolds(bool shown);
  BusinessBannerAd& Banner() {
    return *dynamic_cast<BusinessBannerAd*>(ApplovinMediationService::Instance().Banner());
  }
};

TEST_F(BannerFlow, UnitsAreCachedByTrimmedIdAndPlacedByOffset) {
  config_["androidBannerVerticalOffset"] = 30;
  sim_.screenDensity = 2.75f;
  sim_.adaptiveBannerHeight = 50;
  engine::Screen::SetSafeArea({0, 0, 1080, 2200});
  StartedService();
  EXPECT_EQ(UnitBannerAd::New(" banner "), UnitBannerAd::New("banner"));
  EXPECT_EQ(UnitBannerAd::New(" banner ")->BannerUnitId(), "banner");
  UnitBannerAd* unit = UnitBannerAd::New("banner");
  unit->Load();
  const auto created = MaxSimulator::CallsNamed("CreateBanner");
  // Several New calls with the same trimmed id share one unit, so a single Load creates a single
  // banner.
  ASSERT_EQ(created.size(), 1u);
  ASSERT_EQ(created[0].args.size(), 3u) << "placed by coordinates";
  // Pixels become dp before the banner's height comes off: (2200 - 30) / 2.75 is about 789.09, and
  // less 50 that leaves about 739.09.
  EXPECT_NEAR(std::stof(created[0].args[2]), (2200.0f - 30) / 2.75f - 50, 0.01);
  EXPECT_NEAR(unit->DpScreenWidth(), 1080 / 2.75f, 0.01);
  EXPECT_EQ(MaxSimulator::Count("SetBannerCustomData"), 1u);
}

TEST(UnitBannerAdWidth, GoogleAdMobGetsAtLeastItsFixedWidth) {
  // The expected values match the largest of 320, the width less 20, and 95% of the width: 392.73
  // gives 373.09, 800 gives 780 and 300 gives 320. The network name matches in any letter case,
  // while another network keeps the full width.
  EXPECT_NEAR(UnitBannerAd::WidthForNetwork("Google AdMob", 392.73f), 373.09f, 0.01);
  EXPECT_FLOAT_EQ(UnitBannerAd::WidthForNetwork("GOOGLE ADMOB", 800), 780);
  EXPECT_FLOAT_EQ(UnitBannerAd::WidthForNetwork("google admob", 300), 320);
  EXPECT_FLOAT_EQ(UnitBannerAd::WidthForNetwork("AppLovin", 300), 300);
}

// The fast banner's load holds back the rewarded video's loads until it is shown or its
// time-out passes; then the held loads run as one.
void BannerFlow::FastBannerHolds(bool shown) {
  StartedService();
  ApplovinMediationService& service = ApplovinMediationService::Instance();
  ASSERT_EQ(Banner().Current(), Banner().FastBanner());
  Banner().Load();
  EXPECT_EQ(MaxSimulator::CallsNamed("CreateBanner").at(0).args[0], "banner-fast");
  service.RewardedVideo()->Load();
  service.RewardedVideo()->Load();
  // The fast network answers after 0.5 s, so by now its load is over; a finished load alone does
  // not release the others.
  Settle(2.0);
  EXPECT_EQ(MaxSimulator::Count("LoadRewardedAd"), 0u) << "held while the fast banner loads";
  if (shown) {
    Banner().Show("top");
  } else {
    Settle(3.5);  // the 5 s time-out
  }
  // Nothing settles after Show, so the release has to happen inside that call. The two held
  // requests come out as one.
  EXPECT_EQ(MaxSimulator::Count("LoadRewardedAd"), 1u);
  EXPECT_EQ(Banner().Current(), Banner().MultiBanner()) << "then the revenue selection";
}

TEST_F(BannerFlow, FastBannerHoldsOtherLoadsUntilShown) {
  FastBannerHolds(true);
}
TEST_F(BannerFlow, FastBannerHoldsOtherLoadsUntilItsTimeout) {
  FastBannerHolds(false);
}

TEST_F(BannerFlow, SelectionPollPicksTheBestRevenueAndSwapsOnScreen) {
  // Raises the default unit from 2 to 30 against the fast unit's 3, so the poll has a reason to
  // switch.
  sim_.networksByAdUnit["banner"] = {{"DefaultNet", 1.0, 1.0, 30, 30}};
  StartedService();
  Banner().Load();
  Settle(1.0);
  Banner().Show("top");  // the fast banner on screen: on to the selection
  Settle(2.0);
  MultipleBannerAd* multi = Banner().MultiBanner();
  ASSERT_EQ(Banner().Current(), multi);
  ASSERT_TRUE(UnitBannerAd::New("banner")->IsLoaded());
  EXPECT_EQ(multi->Selected()->BannerUnitId(), "banner-fast");
  Settle(6.0);  // the first poll after 5 s
  EXPECT_EQ(multi->Selected()->BannerUnitId(), "banner");
  EXPECT_TRUE(UnitBannerAd::New("banner")->IsShowing());
  EXPECT_FALSE(UnitBannerAd::New("banner-fast")->IsShowing());
}

TEST_F(BannerFlow, WithoutAFastIdTheDefaultBannerServesAndNothingIsHeld) {
  config_["androidFastBannerAdUnitId"] = "";
  StartedService();
  EXPECT_EQ(Banner().Current(), Banner().DefaultBanner());
  Banner().Load();
  ApplovinMediationService::Instance().RewardedVideo()->Load();
  EXPECT_EQ(MaxSimulator::Count("LoadRewardedAd"), 1u);
}

}  // namespace
}  // namespace applovintest
