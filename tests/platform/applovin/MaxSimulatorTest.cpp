/*
 * Exercises the simulated ad SDK through the MaxSdk calls a game makes and the MaxSdkCallbacks
 * events it listens to. A test picks settings such as the callback thread, the networks of each ad
 * unit and the timings, starts the SDK and moves engine time on with Run, which is what lets loads
 * and shows finish. The simulator and the events are static and handlers capture locals by
 * reference, so tests that loop over cases reset at the start of each pass and rely on old
 * handlers being dropped.
 */
#include "platform/applovin/MaxSimulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/MainThread.h"
#include "platform/applovin/MaxAdOverlay.h"
#include "platform/applovin/MaxSdk.h"
#include "platform/applovin/MaxSdkCallbacks.h"
#include "support/TestEngine.h"

namespace {

using namespace platform::applovin;

class MaxSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override { MaxSimulator::Reset(); }
  void TearDown() override { MaxSimulator::Reset(); }
  // Starts the SDK with these settings and lets its report land.
  void Start(MaxSimulatorSettings settings) {
    MaxSimulator::SetSettings(settings);
    MaxSdk::SetSdkKey("key");
    MaxSdk::InitializeSdk();
    Run(1.0);
  }
  // Cuts the time into ten slices and lets the simulator finish its pending work before each, so
  // an answer that leads to further work is followed up within the same Run. The last WaitIdle and
  // Step deliver what the final slice left for the main thread. That extra frame makes a Run
  // slightly longer than asked.
  void Run(double seconds) {
    for (int i = 0; i < 10; ++i) {
      MaxSimulator::WaitIdle();
      engine_->RunSeconds(seconds / 10);
    }
    MaxSimulator::WaitIdle();
    engine_->Step();
  }
  sjtest::TestEngine engine_;
};

TEST_F(MaxSimulatorTest, StartReportsOnceOnTheChosenThreadOrNever) {
  struct Case {
    CallbackDelivery delivery;
    int reports;
    bool offMainThread;
  };
  for (const Case c :
       {Case{CallbackDelivery::SdkThread, 1, true}, Case{CallbackDelivery::MainThread, 1, false},
        Case{CallbackDelivery::Never, 0, false}}) {
    MaxSimulator::Reset();
    // With SdkThread delivery the handler runs on another thread while the test goes on, hence the
    // atomics.
    std::atomic<int> reports{0};
    std::atomic<bool> offMain{false};
    // Added before Start, because the report already lands during the Run inside it.
    MaxSdkCallbacks::OnSdkInitializedEvent().Add([&](SdkConfiguration configuration) {
      ++reports;
      offMain = !engine::MainThread::IsMainThread();
      EXPECT_TRUE(configuration.IsSuccessfullyInitialized);
    });
    MaxSimulatorSettings settings;
    settings.delivery = c.delivery;
    Start(settings);
    MaxSdk::InitializeSdk();  // a second start only logs
    Run(1.0);
    EXPECT_EQ(reports.load(), c.reports);
    EXPECT_EQ(offMain.load(), c.offMainThread);
    // The SDK counts as initialized even when delivery is Never; only the report is missing.
    EXPECT_TRUE(MaxSdk::IsInitialized());
    // Both calls are counted, though the second raises no further report.
    EXPECT_EQ(MaxSimulator::Count("InitializeSdk"), 2u);
  }
}

TEST_F(MaxSimulatorTest, NetworksAnswerAfterTheirDelayWithTheirRevenueAndRunsRepeat) {
  auto loadOnce = [this](uint32_t seed) {
    MaxSimulator::Reset();
    MaxSimulatorSettings settings;
    settings.seed = seed;
    settings.delivery = CallbackDelivery::MainThread;
    // Each network has a name, a chance to fill, an answer delay in seconds and the lowest and
    // highest revenue per thousand shows. Flaky answers after 1 s and fills half the time; if it
    // does not, Sure answers 2 s later and always fills, at 5 / 1000 = 0.005.
    settings.networksByAdUnit["u"] = {{"Flaky", 0.5, 1.0, 2.0, 20.0}, {"Sure", 1.0, 2.0, 5.0, 5.0}};
    Start(settings);
    std::vector<AdInfo> loaded;
    MaxSdkCallbacks::Rewarded().OnAdLoadedEvent.Add(
        [&](std::string, AdInfo info) { loaded.push_back(info); });
    MaxSdk::LoadRewardedAd("u");
    MaxSdk::LoadRewardedAd("u");  // one load per unit at a time
    Run(0.7);
    EXPECT_TRUE(loaded.empty()) << "the first network takes a second";
    // Now about 3.4 s have passed, more than the 1 + 2 s that the whole waterfall can take.
    Run(2.7);
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(MaxSdk::IsRewardedAdReady("u"));
    // A failed EXPECT does not stop the lambda, so an empty list must not be indexed here.
    return loaded.empty() ? AdInfo{} : loaded[0];
  };
  const AdInfo a = loadOnce(7);
  const AdInfo b = loadOnce(7);
  EXPECT_EQ(a.NetworkName, b.NetworkName) << "the same seed gives the same run";
  EXPECT_DOUBLE_EQ(a.Revenue, b.Revenue);
  EXPECT_EQ(a.AdFormat, "REWARDED");
  // The seed decides which network fills, so both outcomes are covered. Sure comes after Flaky has
  // failed, which makes the latency 1000 + 2000 ms.
  if (a.NetworkName == "Sure") {
    EXPECT_DOUBLE_EQ(a.Revenue, 0.005);
    EXPECT_EQ(a.WaterfallInfo.LatencyMillis, 3000);
  } else {
    EXPECT_GE(a.Revenue, 0.002);
    EXPECT_LE(a.Revenue, 0.020);
  }
}

TEST_F(MaxSimulatorTest, NoFillAndNotReadyShows) {
  MaxSimulatorSettings settings;
  settings.delivery = CallbackDelivery::MainThread;
  // A fill chance of 0 makes the only network fail, so the load ends with NoFill after half a
  // second.
  settings.networksByAdUnit["empty"] = {{"Never", 0.0, 0.5, 1, 1}};
  Start(settings);
  std::vector<ErrorInfo> failures;
  int displayed = 0;
  MaxSdkCallbacks::Interstitial().OnAdLoadFailedEvent.Add(
      [&](std::string, ErrorInfo e) { failures.push_back(e); });
  MaxSdkCallbacks::Interstitial().OnAdDisplayedEvent.Add([&](std::string, AdInfo) { ++displayed; });
  MaxSdk::LoadInterstitial("empty");
  Run(1.0);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].Code, ErrorCode::NoFill);
  MaxSdk::ShowInterstitial("empty", "", "{}");
  Run(0.5);
  EXPECT_EQ(displayed, 0) << "a show with nothing ready raises no callback";
  // The call is recorded although nothing could be shown, and the empty placement leaves a gap
  // between the commas.
  EXPECT_EQ(MaxSimulator::CallsNamed("ShowInterstitial")[0].Text(),
            "ShowInterstitial(empty, , {})");
}

TEST_F(MaxSimulatorTest, RewardedShowPlaysForItsLengthAndRewardsInTheSetOrder) {
  for (const bool rewardFirst : {true, false}) {
    MaxSimulator::Reset();
    MaxSimulatorSettings settings;
    settings.delivery = CallbackDelivery::MainThread;
    settings.adDurationSeconds = 3;
    settings.rewardBeforeHide = rewardFirst;
    settings.networksByAdUnit["r"] = {{"Net", 1.0, 0.5, 10, 10}};
    Start(settings);
    std::vector<std::string> events;
    auto& rewarded = MaxSdkCallbacks::Rewarded();
    rewarded.OnAdDisplayedEvent.Add([&](std::string, AdInfo) { events.push_back("displayed"); });
    rewarded.OnAdRevenuePaidEvent.Add([&](std::string, AdInfo i) {
      events.push_back("revenue");
      EXPECT_EQ(i.Placement, "tag");
    });
    rewarded.OnAdReceivedRewardEvent.Add(
        [&](std::string, Reward, AdInfo) { events.push_back("reward"); });
    rewarded.OnAdHiddenEvent.Add([&](std::string, AdInfo) { events.push_back("hidden"); });
    MaxSdk::LoadRewardedAd("r");
    Run(1.0);
    MaxSdk::ShowRewardedAd("r", "tag", "{}");
    // Two seconds into a three second ad only the display and its revenue have been reported. The
    // next 1.5 s carry it past its end.
    Run(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue"}));
    EXPECT_TRUE(MaxSimulator::FullscreenShowing());
    Run(1.5);
    if (rewardFirst)
      EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
    else
      EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue", "hidden", "reward"}));
    EXPECT_FALSE(MaxSdk::IsRewardedAdReady("r")) << "a shown ad is used up";
  }
}

TEST_F(MaxSimulatorTest, OverlayLetsThePlayerWatchOrSkip) {
  for (const bool watch : {true, false}) {
    MaxSimulator::Reset();
    MaxAdOverlay::Install();
    MaxSimulatorSettings settings;
    settings.delivery = CallbackDelivery::MainThread;
    settings.networksByAdUnit["r"] = {{"Net", 1.0, 0.5, 10, 10}};
    Start(settings);
    int rewards = 0, hidden = 0;
    MaxSdkCallbacks::Rewarded().OnAdReceivedRewardEvent.Add(
        [&](std::string, Reward, AdInfo) { ++rewards; });
    MaxSdkCallbacks::Rewarded().OnAdHiddenEvent.Add([&](std::string, AdInfo) { ++hidden; });
    MaxSdk::LoadRewardedAd("r");
    Run(1.0);
    MaxSdk::ShowRewardedAd("r", "", "{}");
    Run(1.0);
    EXPECT_TRUE(MaxAdOverlay::Shown());
    // Watching runs the ad's full length before closing, while skipping closes it after about a
    // second. Both must hide the ad once, and only watching pays the reward.
    if (watch) Run(MaxAdOverlay::kAdSeconds);
    MaxAdOverlay::Close(watch);
    Run(0.2);
    EXPECT_FALSE(MaxAdOverlay::Shown());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(rewards, watch ? 1 : 0);
  }
}

TEST_F(MaxSimulatorTest, AdViewsLoadWhenCreatedRefreshAndStopWhenDestroyed) {
  MaxSimulatorSettings settings;
  settings.delivery = CallbackDelivery::MainThread;
  settings.adViewRefreshSeconds = 10;
  settings.networksByAdUnit["b"] = {{"Net", 1.0, 1.0, 1, 1}};
  Start(settings);
  int loads = 0, paid = 0;
  MaxSdkCallbacks::Banner().OnAdLoadedEvent.Add([&](std::string, AdInfo) { ++loads; });
  MaxSdkCallbacks::Banner().OnAdRevenuePaidEvent.Add([&](std::string, AdInfo) { ++paid; });
  MaxSdk::CreateBanner("b", BannerPosition::BottomCenter);
  Run(1.5);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(paid, 0) << "paid only once on screen";
  MaxSdk::ShowBanner("b");
  Run(0.2);
  EXPECT_EQ(paid, 1);
  // About 12.7 s after creation, one refresh of 10 s and the network's 1 s answer have passed,
  // which gives the second load; a third is not due yet.
  Run(11.0);
  EXPECT_EQ(loads, 2);
  MaxSdk::DestroyBanner("b");
  // Long enough for another refresh, so an unchanged count shows that destroying the banner ended
  // the cycle.
  Run(20.0);
  EXPECT_EQ(loads, 2);
}

}  // namespace
