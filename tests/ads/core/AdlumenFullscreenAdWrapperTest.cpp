/*
 * Checks how a full-screen request is given to either a loaded interstitial or a loaded rewarded
 * video, judged by cached eCPMs and a count of substitutions. The fixture starts the module and
 * loads the rewarded video; a test that needs an interstitial loads it itself, reports eCPMs
 * through the service units and then makes its requests. A show uses up the loaded ad, so a test
 * that asks again first runs the load delay and reports a new eCPM for the kind that was shown.
 */
#include <gtest/gtest.h>

#include "ads/core/AdlumenFullscreenAdWrapper.h"
#include "support/AdsLaunch.h"

namespace adstest {
namespace {

// Both full-screen kinds served by the dummy, loaded, with the eCPMs a test reports.
class Wrapper : public AdsLaunch {
 protected:
  void SetUp() override {
    AdsLaunch::SetUp();
    CappedFullScreenAd::SetServedInThisGame(true);
    // Auto-load is off so that each test decides whether an interstitial is loaded.
    Config().AutoLoadInterstitialAfterInit = false;
    Start();
    Run(3.5);
  }
  static void Report(IAd& unit, double ecpmCents) {
    auto ad = std::make_shared<AdDTO>();
    ad->SetEcpmCents(ecpmCents);
    unit.AdDataObtained().Raise(ad);
  }
  IAdFullScreen& ServiceInterstitial() { return *DummyMediationService::Instance().Interstitial(); }
  IAdFullScreen& ServiceRewarded() { return *DummyMediationService::Instance().RewardedVideo(); }
  // One request; which kind closed.
  std::string Request() {
    std::string served;
    auto a = Adlumen::Interstitial().Closed().Add([&](bool) { served = "interstitial"; });
    auto b = Adlumen::RewardedVideo().Closed().Add([&](bool) { served = "rewarded"; });
    // The ad closes inside this call, so the handlers can be dropped right after it. They capture
    // a local by reference and must not outlive this function. An empty result means that neither
    // kind closed.
    AdlumenFullscreenAdWrapper::ShowFullscreenAd([] {}, [] {});
    a.Disconnect();
    b.Disconnect();
    return served;
  }
};

TEST_F(Wrapper, EmptyCachesWithTheRewardedLoadedPickTheRewarded) {
  Adlumen::Interstitial().Load();
  Run(3.5);
  EXPECT_EQ(Request(), "rewarded");
}

TEST_F(Wrapper, RicherInterstitialsServeTwoRequestsInARowThenTheRewarded) {
  Adlumen::Interstitial().Load();
  Run(3.5);
  Report(ServiceInterstitial(), 900);
  Report(ServiceRewarded(), 700);
  ASSERT_TRUE(Adlumen::Interstitial().IsLoaded());
  ASSERT_TRUE(Adlumen::RewardedVideo().IsLoaded());
  EXPECT_EQ(Request(), "interstitial");
  EXPECT_EQ(analytics_.Count("firebase ad_format_repurpose"), 1u);
  EXPECT_EQ(AdlumenFullscreenAdWrapper::InterstitialForRewardedCount(), 1);
  Run(3.5);  // both loaded again
  Report(ServiceInterstitial(), 900);
  EXPECT_EQ(Request(), "interstitial");
  EXPECT_EQ(AdlumenFullscreenAdWrapper::InterstitialForRewardedCount(), 2);
  Run(3.5);
  // The interstitial is still the richer, 900 against 700, so only the count of 2 can turn this
  // request to the rewarded video, and that choice puts the count back to 0.
  Report(ServiceInterstitial(), 900);
  EXPECT_EQ(Request(), "rewarded") << "the count reached its limit";
  EXPECT_EQ(AdlumenFullscreenAdWrapper::InterstitialForRewardedCount(), 0);
}

TEST_F(Wrapper, UnloadedRewardedGivesTheInterstitialWhateverTheEcpms) {
  Adlumen::Interstitial().Load();
  Run(3.5);
  Report(ServiceRewarded(), 5000);
  Adlumen::RewardedVideo().Show(std::nullopt);  // no longer loaded (loading again)
  Frames(1);
  ASSERT_FALSE(Adlumen::RewardedVideo().IsLoaded());
  EXPECT_EQ(Request(), "interstitial");
}

TEST_F(Wrapper, SubstitutedInterstitialAlwaysEarnsTheReward) {
  Adlumen::Interstitial().Load();
  Run(3.5);
  Report(ServiceInterstitial(), 900);
  int success = 0, failure = 0;
  AdlumenFullscreenAdWrapper::ShowFullscreenAd([&] { ++success; }, [&] { ++failure; });
  EXPECT_EQ(success, 1);
  EXPECT_EQ(failure, 0);
}

TEST_F(Wrapper, ShownAdsLeaveTheCache) {
  Report(ServiceRewarded(), 700);
  EXPECT_EQ(AdlumenFullscreenAdWrapper::RewardedVideoEcpms().size(), 2u)
      << "the loaded ad and the reported one";
  Adlumen::RewardedVideo().Show(std::nullopt);
  EXPECT_EQ(AdlumenFullscreenAdWrapper::RewardedVideoEcpms().size(), 1u);
}

}  // namespace
}  // namespace adstest
