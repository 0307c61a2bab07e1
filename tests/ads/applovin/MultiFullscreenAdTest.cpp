#include "ApplovinFlow.h"
#include "ads/applovin/RewardedVideos/MultiRewardedVideoAd.h"

namespace applovintest {
namespace {

using RewardedVideos::MultiRewardedVideoAd;

// The rewarded front over a fast unit and a default unit, chosen by revenue.
class MultiFlow : public ApplovinFlow {
 protected:
  void SetUp() override {
    ApplovinFlow::SetUp();
    config_["_androidFastRewardedVideoAdUnitId"] = " rv-fast ";
    config_["_androidRewardedVideoAdUnitID"] = "rv-default";
  }
  void Networks(double fastEcpm, double defaultEcpm, double fastDelay = 1.0,
                double defaultDelay = 1.0) {
    sim_.networksByAdUnit["rv-fast"] = {{"FastNet", 1.0, fastDelay, fastEcpm, fastEcpm}};
    sim_.networksByAdUnit["rv-default"] = {
        {"DefaultNet", 1.0, defaultDelay, defaultEcpm, defaultEcpm}};
  }
  MultiRewardedVideoAd& Multi(ApplovinMediationService& service) {
    auto* front = service.RewardedVideoFront();
    EXPECT_TRUE(front->UsesMultiAd());
    return *dynamic_cast<MultiRewardedVideoAd*>(front->Current());
  }
  // Times each ad unit id started a load.
  static size_t Loads(const std::string& id) {
    size_t n = 0;
    for (const auto& call : MaxSimulator::CallsNamed("LoadRewardedAd")) n += call.args[0] == id;
    return n;
  }
  static std::string LastShown() {
    auto shows = MaxSimulator::CallsNamed("ShowRewardedAd");
    return shows.empty() ? "" : shows.back().args[0];
  }
  // Shows through the front and lets the video play to its close.
  void ShowAndClose(ApplovinMediationService& service) {
    service.RewardedVideo()->Show(std::nullopt);
    Settle(0.5);
  }
};

TEST_F(MultiFlow, FirstUnitLoadsAloneThenAllUnitsLoad) {
  Networks(4, 9, /*fastDelay=*/2.0);
  ApplySim();
  ConsentReady();
  ApplovinMediationService& service = NewService();
  service.Initialize();
  Settle(1.0);  // started; the fast unit is loading
  EXPECT_EQ(Loads("rv-fast"), 1u);
  EXPECT_EQ(Loads("rv-default"), 0u) << "the first unit loads alone";
  Settle(2.0);
  EXPECT_EQ(Loads("rv-default"), 1u) << "its answer lets every unit load";
  EXPECT_EQ(Multi(service).Units().size(), 2u);
}

// The first-ad time-out lets the other units load while the first is still loading; 0 starts
// no time-out at all.
TEST_F(MultiFlow, FirstAdTimeoutTable) {
  struct Case {
    double timeout;
    double at;
    size_t defaultLoads;
  };
  bool consentStarted = false;
  for (const Case c : {Case{3, 2.5, 0}, Case{3, 3.5, 1}, Case{0, 20.0, 0}}) {
    SCOPED_TRACE(::testing::Message() << "time-out " << c.timeout << " at " << c.at);
    MaxSimulator::Reset();
    Networks(4, 9, /*fastDelay=*/30.0);  // the first unit answers late
    config_["_androidFirstRewardedVideoTimeout"] = c.timeout;
    ApplySim();
    if (!consentStarted) ConsentReady();
    consentStarted = true;
    ApplovinMediationService& service = NewService();
    service.Initialize();
    Settle(0.6);  // the SDK has started (0.5 s); the time-out runs from here
    Settle(c.at - 0.6);
    EXPECT_EQ(Loads("rv-default"), c.defaultLoads);
  }
}

TEST_F(MultiFlow, ShowPicksTheBestLastRevenueAndTheFastUnitWinsATie) {
  struct Case {
    double fastEcpm, defaultEcpm;
    const char* shown;
  };
  bool consentStarted = false;
  for (const Case c : {Case{4, 9, "rv-default"}, Case{9, 4, "rv-fast"}, Case{5, 5, "rv-fast"}}) {
    SCOPED_TRACE(c.shown);
    MaxSimulator::Reset();
    Networks(c.fastEcpm, c.defaultEcpm);
    ApplySim();
    if (!consentStarted) ConsentReady();
    consentStarted = true;
    ApplovinMediationService& service = NewService();
    service.Initialize();
    Settle(4.0);
    ASSERT_TRUE(Multi(service).Units()[0]->IsLoaded());
    ASSERT_TRUE(Multi(service).Units()[1]->IsLoaded());
    service.RewardedVideo()->Show(std::nullopt);
    EXPECT_EQ(LastShown(), c.shown);
  }
}

// The pick that has been current for the whole force-switch interval scores its revenue minus
// the seconds, so the next show goes to the other loaded unit; it may switch back later.
TEST_F(MultiFlow, ForcedSwitchAfterTheIntervalAndBack) {
  Networks(4, 9);
  config_["_androidRewardedVideoForceSwitchInterval"] = 120;
  StartedService();
  ApplovinMediationService& service = ApplovinMediationService::Instance();
  Settle(3.0);
  ShowAndClose(service);  // the best: rv-default, switched to now
  EXPECT_EQ(LastShown(), "rv-default");
  Settle(3.0);  // the close reloaded it
  ShowAndClose(service);
  EXPECT_EQ(LastShown(), "rv-default") << "within the interval the best stays";
  Settle(130.0);
  ShowAndClose(service);
  EXPECT_EQ(LastShown(), "rv-fast") << "current for 130 s of a 120 s interval: forced switch";
  Settle(3.0);
  ShowAndClose(service);
  EXPECT_EQ(LastShown(), "rv-default") << "the fast unit is not penalized; the best is back";

  // An interval of 0 never penalizes.
  MaxSimulator::Reset();
  config_["_androidRewardedVideoForceSwitchInterval"] = 0;
  ApplySim();
  ApplovinMediationService& again = NewService();
  again.Initialize();
  Settle(4.0);
  ShowAndClose(again);
  Settle(200.0);
  ShowAndClose(again);
  EXPECT_EQ(LastShown(), "rv-default");
}

TEST_F(MultiFlow, CloseReloadsTheIdleUnitsBeforeItIsReported) {
  Networks(4, 9);
  StartedService();
  ApplovinMediationService& service = ApplovinMediationService::Instance();
  Settle(3.0);
  size_t loadsAtClose = 0;
  auto c = service.RewardedVideo()->Closed().Add(
      [&](bool) { loadsAtClose = MaxSimulator::Count("LoadRewardedAd"); });
  const size_t before = MaxSimulator::Count("LoadRewardedAd");
  ShowAndClose(service);
  EXPECT_EQ(loadsAtClose, before + 1) << "only the unit just shown reloads, before Closed";
  c.Disconnect();

  adlumen_.autoLoadRewardedVideoAfterClose = false;
  Settle(3.0);
  const size_t now = MaxSimulator::Count("LoadRewardedAd");
  ShowAndClose(service);
  EXPECT_EQ(MaxSimulator::Count("LoadRewardedAd"), now);
}

// One ad unit id is one unit: equal fast and default ids (after trimming) make a multi ad of
// one unit, which loads and shows that ad unit once.
TEST_F(MultiFlow, EqualFastAndDefaultIdsMakeOneUnit) {
  config_["_androidFastRewardedVideoAdUnitId"] = " rv-same";
  config_["_androidRewardedVideoAdUnitID"] = "rv-same ";
  sim_.networksByAdUnit["rv-same"] = {{"Net", 1.0, 1.0, 5, 5}};
  StartedService();
  ApplovinMediationService& service = ApplovinMediationService::Instance();
  Settle(3.0);
  EXPECT_EQ(Multi(service).Units().size(), 1u);
  EXPECT_EQ(MaxSimulator::Count("LoadRewardedAd"), 1u);
  int closed = 0;
  auto c = service.RewardedVideo()->Closed().Add([&](bool) { ++closed; });
  ShowAndClose(service);
  EXPECT_EQ(closed, 1) << "one close for one show";
  c.Disconnect();
}

TEST_F(MultiFlow, BlankFastIdUsesTheSingleDefaultUnit) {
  config_["_androidFastRewardedVideoAdUnitId"] = "   ";
  StartedService();
  ApplovinMediationService& service = ApplovinMediationService::Instance();
  EXPECT_FALSE(service.RewardedVideoFront()->UsesMultiAd());
  EXPECT_EQ(service.RewardedVideoFront()->CurrentText(), "UnitRewardedVideoAd");
  EXPECT_EQ(MaxSimulator::Count("LoadRewardedAd"), 0u) << "a single unit waits for a load";
}

}  // namespace
}  // namespace applovintest
