/*
 * Checks the dummy mediation service through its full-screen and banner units, with no ad network
 * behind them. Each test sets the delays and success switches it needs on the dummy settings,
 * subscribes to a unit's events, then calls Load or Show. Delayed results arrive only as Run moves
 * engine time on, while offline failures and shows are answered inside the call itself. None of
 * the tests registers the service with the ad module, so the units are driven directly.
 */
#include <gtest/gtest.h>

#include "../../support/AdsLaunch.h"
#include "engine/Log.h"

namespace adstest {
namespace {

// Looks the service and its units up at each call instead of keeping references, because the base
// fixture resets the service before each test.
class DummyService : public AdsLaunch {
 protected:
  DummyMediationService& Service() { return DummyMediationService::Instance(); }
  IAdFullScreen& Rewarded() { return *Service().RewardedVideo(); }
  IAdPartialScreen& Banner() { return *Service().Banner(); }
};

TEST_F(DummyService, FullScreenLoadEndsAfterItsDelayWithAFilledRecord) {
  Dummy().LoadRewardedVideoDelay = 3;
  Dummy().rewardedVideoId = "rv-1";
  int loaded = 0;
  AdDTOPtr data;
  Rewarded().Loaded().Add([&] { ++loaded; });
  Rewarded().AdDataObtained().Add([&](AdDTOPtr d) { data = d; });
  Rewarded().Load();
  Rewarded().Load();  // during the delay: nothing
  EXPECT_TRUE(Rewarded().IsLoading());
  // The two runs bracket the 3 s delay: at 2.9 s nothing may have loaded, at 3.1 s it must have.
  Run(2.9);
  EXPECT_EQ(loaded, 0);
  Run(0.2);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(Rewarded().IsLoaded());
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Id, "rv-1");
  EXPECT_EQ(data->Format, "REWARDED");
  EXPECT_EQ(data->Source, "DummyNetwork");
  EXPECT_EQ(data->MediationSource, "Dummy");
  // 0.005 dollars x 1000 impressions x 100 cents = 500, so the value is in cents per thousand
  // impressions.
  EXPECT_NEAR(data->Ecpm(), 500.0, 1e-9) << "0.005 dollars per impression";
  // A second Load queued behind the first would end at about 6 s; running on to 8.1 s shows that
  // it was dropped.
  Run(5.0);
  EXPECT_EQ(loaded, 1);
}

TEST_F(DummyService, OfflineFullScreenLoadFailsAtOnce) {
  SetOnline(false);
  int failed = 0;
  Rewarded().FailedToLoad().Add([&] { ++failed; });
  Rewarded().Load();
  // No engine time passes between Load and this check, so the failure has to be raised inside
  // Load.
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(Rewarded().IsLoading());
  ASSERT_TRUE(Rewarded().ErrorData());
  EXPECT_EQ(Rewarded().ErrorData()->OpType, AdOpError::Load);
}

TEST_F(DummyService, FailingLoadSwitchFailsAfterTheDelay) {
  engine::LogCapture log;
  Dummy().LoadRewardedVideoSuccessfully = false;
  Dummy().LoadRewardedVideoDelay = 1;
  int failed = 0;
  Rewarded().FailedToLoad().Add([&] { ++failed; });
  Rewarded().Load();
  Run(0.9);
  EXPECT_EQ(failed, 0);
  Run(0.2);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Dummy Rewarded Video Load Failed"));
}

TEST_F(DummyService, RewardedShowWithoutLoadStillShowsAndClosesWithTheRewardSetting) {
  for (bool reward : {true, false}) {
    Dummy().GiveRewardAfterRewardedVideo = reward;
    std::vector<std::string> events;
    // The connections are kept because events lives for one pass of the loop only: a handler left
    // connected would write to the first pass's destroyed vector during the second.
    auto shown =
        Rewarded().Shown().Add([&](AdDTOPtr d) { events.push_back(d ? "shown" : "none"); });
    auto closed = Rewarded().Closed().Add(
        [&](bool w) { events.push_back(w ? "closed rewarded" : "closed"); });
    auto revenue = Rewarded().RevenueDataObtained().Add([&](AdDTOPtr, AdRevenueDTOPtr r) {
      events.push_back("paid " + AdlumenUtility::Invariant(r->Revenue()));
    });
    // The whole sequence ends before Show returns, since Launch turns ShowRewardedVideoOnScreen
    // off and the setting decides the reward.
    Rewarded().Show(std::nullopt);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "paid 0.005",
                                                reward ? "closed rewarded" : "closed"}));
    shown.Disconnect();
    closed.Disconnect();
    revenue.Disconnect();
  }
}

TEST_F(DummyService, OfflineBannerLoadRaisesStatusTwiceThenFails) {
  SetOnline(false);
  std::vector<std::string> events;
  Banner().LoadedStatusChanged().Add([&] { events.push_back("status"); });
  Banner().FailedToLoad().Add([&] { events.push_back("failed"); });
  Banner().Load();
  // One shared vector pins the order as well as the counts, and all three events arrive before
  // Load returns.
  EXPECT_EQ(events, (std::vector<std::string>{"status", "status", "failed"}));
}

TEST_F(DummyService, EveryBannerLoadEndsWithItsOwnLoaded) {
  Dummy().LoadBannerDelay = 2;
  int loaded = 0;
  Banner().Loaded().Add([&] { ++loaded; });
  Banner().Load();
  Run(1.0);
  Banner().Load();
  // With a delay of 2 s, the loads begun at 0 s and 1 s end at 2 s and 3 s; the checks fall at 2.1
  // s and 3.1 s. Unlike the full-screen unit, the banner does not drop a Load made during another.
  Run(1.1);
  EXPECT_EQ(loaded, 1);
  Run(1.0);
  EXPECT_EQ(loaded, 2);
}

TEST_F(DummyService, BannerShowHideAndDestroy) {
  engine::LogCapture log;
  Dummy().ShowBannerSuccessfully = false;
  int shown = 0;
  Banner().Shown().Add([&](AdDTOPtr) { ++shown; });
  Banner().Show(std::nullopt);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Dummy Banner is failed to be shown"));
  // The switch is read at each Show, so changing it between two calls is enough.
  Dummy().ShowBannerSuccessfully = true;
  Banner().Show(std::nullopt);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Banner().IsShowing());
  Banner().Hide();
  EXPECT_FALSE(Banner().IsShowing());
  Banner().Destroy();
  EXPECT_TRUE(Banner().IsDestroyed());
}

TEST_F(DummyService, FailedStartStillLeavesWorkingUnits) {
  Dummy().InitializeSuccessfully = false;
  Service().Initialize();
  EXPECT_FALSE(Service().Ready());
  EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
  int closed = 0;
  Rewarded().Closed().Add([&](bool) { ++closed; });
  Rewarded().Show(std::nullopt);
  EXPECT_EQ(closed, 1);
}

TEST_F(DummyService, OffersNoMrecToTheFacade) {
  // Converting to the base interface first makes the cast a run-time question about the object,
  // which yields null when the service does not implement the other interface.
  EXPECT_EQ(dynamic_cast<IMrecAdHandler*>(static_cast<IMediationService*>(&Service())), nullptr);
  EXPECT_NE(dynamic_cast<IAppOpenAdHandler*>(static_cast<IMediationService*>(&Service())), nullptr);
  EXPECT_FALSE(Service().Mrec().Enabled());
  EXPECT_EQ(Service().SDKVersion(), "1.0.0");
}

}  // namespace
}  // namespace adstest
