/*
 * Drives the whole ads module through launches against the dummy service: start-up and its failure
 * reasons, what survives a restart, retries of failed loads, and the caps between full-screen ads.
 * Switches on Config() and Dummy() are mostly set before Start, then Run or Frames moves engine
 * time so that delayed loads and retries happen. Caps are measured on another clock, the
 * network-corrected one, which engine time does not move, so those tests set the next show time
 * directly. Quit followed by Launch stands for a restart of the game.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/time/Time.h"
#include "framework/managers/GlobalEventsManager.h"
#include "framework/utilities/DateTimeUtility.h"
#include "support/AdsLaunch.h"

namespace adstest {
namespace {

using CorvellaGames::Kitsmith::FailureReason;
using CorvellaGames::Kitsmith::Managers::GlobalEventsManager;
using CorvellaGames::Kitsmith::Utilities::DateTimeUtility;

// Positive for a time still to come, negative for one that has passed; it reads the same clock as
// the caps.
double SecondsFromNow(std::chrono::system_clock::time_point t) {
  return std::chrono::duration<double>(t - DateTimeUtility::UtcNow()).count();
}

using AdlumenModuleTest = AdsLaunch;

TEST_F(AdlumenModuleTest, WithoutServiceFailsAtOnceWithNoService) {
  engine::LogCapture log;
  Start(/*registerService=*/false);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::FailedToInitialize);
  EXPECT_EQ(Adlumen::Instance().FailureReason(), FailureReason::NoService);
  EXPECT_TRUE(
      log.Contains("There isn't any adlumen service registered. Please import a adlumen service"));
  // The lack of a service is found before the wait for remote settings begins, so the warning
  // about that wait must not appear.
  EXPECT_FALSE(log.Contains("Tunara is required for Adlumen"));
}

TEST_F(AdlumenModuleTest, SecondServiceIsIgnored) {
  engine::LogCapture log;
  DummyMediationService& first = DummyMediationService::Instance();
  first.RegisterToModule();
  DummyMediationService::ResetForTests();
  DummyMediationService::Instance().RegisterToModule();
  // Both services have the same name, so only the address tells which one the module kept.
  EXPECT_EQ(Adlumen::Service(), &first);
  EXPECT_EQ(log.Count("Registering Service: DummyMediationService"), 2u)
      << "the refused second registration names the first service";
}

TEST_F(AdlumenModuleTest, WaitsForRemoteSettingsAndTheInventoryWhicheverWayTheyReport) {
  engine::LogCapture log;
  DummyMediationService::Instance().RegisterToModule();
  // The steps of a start are made by hand here, so that the result can be checked after each one.
  // A dependency that reports failure still releases the wait: the module ends up Initialized
  // although both of them fail.
  Adlumen::Instance().WhenReady([this](InitializationResult r) { reported_ = r; });
  Adlumen::Instance().Initialize();
  EXPECT_FALSE(reported_);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning,
                           "Tunara is required for Adlumen. Will continue after Tunara"));
  CorvellaGames::TunaraModule::Tunara::Instance().Initialize();  // fails: no settings
  EXPECT_FALSE(reported_);
  EXPECT_TRUE(log.Contains("Hoardly is required for Adlumen"));
  CorvellaGames::HoardlyModule::Hoardly::Instance().Initialize();  // fails too
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::Initialized);
}

TEST_F(AdlumenModuleTest, FailedServiceFailsTheModuleWithThirdParty) {
  Dummy().InitializeSuccessfully = false;
  Start();
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::FailedToInitialize);
  EXPECT_EQ(Adlumen::Instance().FailureReason(), FailureReason::ThirdParty);
  EXPECT_FALSE(Adlumen::RewardedVideo().Enabled());
}

TEST_F(AdlumenModuleTest, OfflineStartFailsAndStartsAgainWhenOnline) {
  SetOnline(false);
  Start();
  ASSERT_TRUE(reported_);
  EXPECT_EQ(Adlumen::Instance().FailureReason(), FailureReason::NoInternet);
  SetOnline(true);
  // The return of the network starts the module again by itself; the test makes no second call to
  // Initialize.
  Frames(2);
  EXPECT_TRUE(Adlumen::Instance().Ready());
  EXPECT_TRUE(Adlumen::Instance().LateInitialized());
  EXPECT_TRUE(Adlumen::RewardedVideo().IsLoading());
}

TEST_F(AdlumenModuleTest, StoreKeepsFirstSessionAndTotalsAcrossRestartsOnceSaved) {
  Start();
  EXPECT_TRUE(Adlumen::FirstSession());
  Adlumen::SetCumulativeRevenue(1.25);
  Adlumen::SetRewardedImpressionCount(7);
  GlobalEventsManager::Save().Raise();
  // The save also ends the first session for the launch that is still running, not just for the
  // next one.
  EXPECT_FALSE(Adlumen::FirstSession());
  Adlumen::SetRewardedImpressionCount(8);  // after the save: lost
  Quit();
  Launch();
  EXPECT_FALSE(Adlumen::FirstSession());
  EXPECT_DOUBLE_EQ(Adlumen::CumulativeRevenue(), 1.25);
  EXPECT_EQ(Adlumen::RewardedImpressionCount(), 7);
}

TEST_F(AdlumenModuleTest, NothingIsSavedBeforeTheServiceIsReady) {
  Adlumen::SetCumulativeRevenue(3.0);
  // The module was never started, so this save must write neither the total nor the end of the
  // first session.
  GlobalEventsManager::Save().Raise();
  Quit();
  Launch();
  EXPECT_DOUBLE_EQ(Adlumen::CumulativeRevenue(), 0.0);
  EXPECT_TRUE(Adlumen::FirstSession());
}

TEST_F(AdlumenModuleTest, LoadFailuresWhileOnlineRetryWithBackOff) {
  Dummy().LoadRewardedVideoSuccessfully = false;
  // With no load delay a failure comes at once, so the gaps between failures are the back-off
  // alone.
  Dummy().LoadRewardedVideoDelay = 0;
  Start();
  RewardedVideoAd& unit = Adlumen::RewardedVideo();
  std::vector<double> failures;
  unit.FailedToLoad().Add(
      [&] { failures.push_back(engine::Time::RealtimeSinceStartupAsDouble()); });
  // The wait doubles with each failure and stops growing at 64 s: 2, 4, 8, 16, 32, 64, 64. One
  // failure at the start and one after each of these seven waits make eight; the extra second lets
  // the last one arrive without reaching the next retry.
  Run(2.0 + 4 + 8 + 16 + 32 + 64 + 64 + 1.0);
  ASSERT_EQ(failures.size(), 8u);
  const double waits[] = {2, 4, 8, 16, 32, 64, 64};
  for (int i = 0; i < 7; ++i)
    EXPECT_NEAR(failures[i + 1] - failures[i], waits[i], 0.1) << "after failure " << i + 1;
  EXPECT_EQ(unit.RetryAttempt(), 8);
  Dummy().LoadRewardedVideoSuccessfully = true;
  // The eighth failure has already scheduled its retry about 63 s from here, so this run is just
  // long enough to reach it.
  Run(64.2);
  EXPECT_EQ(unit.RetryAttempt(), 0) << "a success starts again";
  EXPECT_TRUE(unit.IsLoaded());
  EXPECT_EQ(FacadeAdBase<IAdFullScreen>::RetryDelaySeconds(1), 2.0f);
  EXPECT_EQ(FacadeAdBase<IAdFullScreen>::RetryDelaySeconds(100), 64.0f);
}

TEST_F(AdlumenModuleTest, LoadFailureWhileOfflineIsNotRetriedAndTheNetworkReloads) {
  Start();
  RewardedVideoAd& unit = Adlumen::RewardedVideo();
  Frames(1);  // the first load is under way
  Run(3.5);
  SetOnline(false);
  unit.Show(std::nullopt);  // the load after the close fails at once, offline
  Run(5.0);
  // Loads now finish without a delay, so the few frames after the network's return are enough to
  // see the video loaded.
  Dummy().LoadRewardedVideoDelay = 0;
  ASSERT_FALSE(unit.IsLoaded());
  EXPECT_EQ(unit.RetryAttempt(), 0);
  // A load asked for while offline fails at once and schedules nothing.
  bool failed = false;
  unit.FailedToLoad().Add([&] { failed = true; });
  unit.Load();
  EXPECT_TRUE(failed);
  EXPECT_EQ(unit.RetryAttempt(), 0);
  SetOnline(true);
  Frames(3);
  EXPECT_TRUE(unit.IsLoaded()) << "the network's return loads the rewarded video";
}

TEST_F(AdlumenModuleTest, NetworkReturnLeavesALoadedVideoAlone) {
  engine::LogCapture log;
  Start();
  Run(3.5);
  ASSERT_TRUE(Adlumen::RewardedVideo().IsLoaded());
  SetOnline(false);
  SetOnline(true);
  EXPECT_TRUE(Adlumen::RewardedVideo().IsLoaded());
  EXPECT_FALSE(Adlumen::RewardedVideo().IsLoading());
}

TEST_F(AdlumenModuleTest, RewardedCloseOnlyPushesTheInterstitialCapLater) {
  Config().RewardedVideoInterstitialCap = 60;
  Start();
  Run(3.5);
  Adlumen::Interstitial().SetNextShowTime(DateTimeUtility::UtcNow() + std::chrono::seconds(10));
  Adlumen::RewardedVideo().Show(std::nullopt);
  // The close moves the interstitial's next show to the later of its present time and now plus 60
  // s: 10 s becomes 60 s here, while the 90 s set below stays.
  EXPECT_NEAR(SecondsFromNow(Adlumen::Interstitial().NextShowTime()), 60.0, 0.5);
  // Lets the video load again before its second show.
  Run(3.5);
  Adlumen::Interstitial().SetNextShowTime(DateTimeUtility::UtcNow() + std::chrono::seconds(90));
  Adlumen::RewardedVideo().Show(std::nullopt);
  EXPECT_NEAR(SecondsFromNow(Adlumen::Interstitial().NextShowTime()), 90.0, 0.5);
}

TEST_F(AdlumenModuleTest, WithoutRewardedCapTheCloseLeavesTheInterstitialAlone) {
  Start();
  Run(3.5);
  Adlumen::Interstitial().SetNextShowTime(DateTimeUtility::UtcNow() + std::chrono::seconds(10));
  Adlumen::RewardedVideo().Show(std::nullopt);
  // The rewarded cap is left at its default here, and the 10 s set above must come through the
  // close unchanged.
  EXPECT_NEAR(SecondsFromNow(Adlumen::Interstitial().NextShowTime()), 10.0, 0.5);
}

TEST_F(AdlumenModuleTest, UnservedKindsLogDisabledAndDoNothing) {
  engine::LogCapture log;
  Start();
  Run(3.5);
  Adlumen::Interstitial().Show(std::nullopt);
  Adlumen::Banner().Show(std::nullopt);
  Adlumen::Banner().Hide();
  Adlumen::Banner().Load();
  Adlumen::AppOpen().Show(std::nullopt);
  EXPECT_EQ(log.Count("Interstitial is disabled"), 2u);  // at initialization and the show
  // One line at initialization and one each for Show, Hide and Load.
  EXPECT_EQ(log.Count("Banner is disabled"), 4u);
  EXPECT_FALSE(log.Contains("Dummy Interstitial Shown"));
  EXPECT_FALSE(log.Contains("Dummy Banner is shown"));
  EXPECT_EQ(Adlumen::Mrec().ServiceUnit(), nullptr) << "the dummy is no MREC handler";
}

// The interstitial's machinery, with the kind served.
class InterstitialCaps : public AdsLaunch {
 protected:
  void SetUp() override {
    AdsLaunch::SetUp();
    // Set before Start, since whether a kind is served decides if its unit is enabled when the
    // module initializes.
    CappedFullScreenAd::SetServedInThisGame(true);
  }
};

TEST_F(InterstitialCaps, ShowWithinTheCapIsRefusedAndReportsCapped) {
  engine::LogCapture log;
  Config().InterstitialShowCap = 30;
  Start();
  Run(3.5);
  InterstitialAd& unit = Adlumen::Interstitial();
  ASSERT_TRUE(unit.Enabled());
  int closes = 0, failures = 0, capped = 0;
  unit.Closed().Add([&](bool) { ++closes; });
  unit.FailedToShow().Add([&] { ++failures; });
  unit.Capped().Add([&] { ++capped; });
  unit.Show(std::nullopt);
  EXPECT_EQ(closes, 1);
  // The cap starts at the close, not at the load, and this depends on auto-load after close being
  // left on.
  EXPECT_NEAR(unit.Cooldown(), 30.0, 0.5);
  Run(10.0);
  unit.Show(std::nullopt);
  // A refused show raises both events once, and the number of closes stays as it was.
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(capped, 1);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "Won't show interstitial. Wait"));
  // The network-corrected clock runs in real time: move the cap's end instead of waiting.
  unit.SetNextShowTime(DateTimeUtility::UtcNow() - std::chrono::seconds(1));
  EXPECT_FALSE(unit.IsCapped());
  unit.Show(std::nullopt);
  EXPECT_EQ(closes, 2);
}

TEST_F(InterstitialCaps, WithoutAutoLoadAfterCloseClosesSetNoCap) {
  Config().InterstitialShowCap = 30;
  Config().AutoLoadInterstitialAfterClose = false;
  Start();
  Adlumen::Interstitial().Show(std::nullopt);
  // The 30 s cap is configured, so its absence can only come from the auto-load switch: with that
  // off, a close does not start the cap.
  EXPECT_FALSE(Adlumen::Interstitial().IsCapped());
}

TEST_F(InterstitialCaps, FirstSessionCapAppliesOnlyInTheFirstSession) {
  Config().FirstInterstitialShowCap = 120;
  Start();
  EXPECT_NEAR(Adlumen::Interstitial().Cooldown(), 120.0, 0.5);
  GlobalEventsManager::Save().Raise();
  Quit();
  Launch();
  CappedFullScreenAd::SetServedInThisGame(true);
  Config().FirstInterstitialShowCap = 120;
  Config().InterstitialShowCap = 0;
  // Read before Start, so the value can only come from the store. The regular cap is 0, which
  // leaves the first-session cap as its one source.
  EXPECT_NEAR(Adlumen::Interstitial().Cooldown(), 120.0, 0.5) << "the stored cap survives";
  // Ends the stored cap, so that a cap seen after Start would have to be a new one.
  Adlumen::Interstitial().SetNextShowTime(DateTimeUtility::UtcNow() - std::chrono::seconds(1));
  Start();
  EXPECT_FALSE(Adlumen::Interstitial().IsCapped()) << "no new first-session cap";
}

TEST_F(InterstitialCaps, FirstSessionCapOfZeroDoesNotCap) {
  Start();
  EXPECT_FALSE(Adlumen::Interstitial().IsCapped());
  // The cooldown is the next show time minus now, so without a cap it may be negative and is not
  // compared with exactly zero.
  EXPECT_LE(Adlumen::Interstitial().Cooldown(), 0.0);
}

TEST_F(InterstitialCaps, AppOpenShowIgnoresItsCooldown) {
  Config().AppOpenShowCap = 30;
  Start();
  Run(3.5);
  AppOpenAd& unit = Adlumen::AppOpen();
  int closes = 0;
  unit.Closed().Add([&](bool) { ++closes; });
  unit.Show(std::nullopt);
  ASSERT_TRUE(unit.IsCapped());
  unit.Show(std::nullopt);
  // The first close did set a cooldown, as IsCapped shows, yet the second show goes through: for
  // this kind the cap is only recorded and does not refuse a show.
  EXPECT_EQ(closes, 2);
}

}  // namespace
}  // namespace adstest
