/*
 * Tests single rewarded and interstitial units against the simulated SDK, without the fast and
 * default selection above them. A recorder subscribes to a unit's events and keeps their order
 * along with the last records passed. A load creates the ad record, the SDK's answer completes it,
 * and a show then ends in a close or a failure event. The fixture starts the service first and
 * clears the recorded calls, so the counts cover the test's own work.
 */
#include "ApplovinFlow.h"
#include "ads/applovin/Interstitials/UnitInterstitialAd.h"
#include "ads/applovin/RewardedVideos/UnitRewardedVideoAd.h"
#include "framework/utilities/MainThreadDispatcher.h"

namespace applovintest {
namespace {

using Interstitials::UnitInterstitialAd;
using RewardedVideos::UnitRewardedVideoAd;

// Counts a unit's events in order.
struct Recorder {
  // The handlers capture this object's address, so it must stay where it was built. Declared after
  // the unit, it is destroyed first and disconnects while the unit still exists.
  explicit Recorder(IAdFullScreen& ad) {
    keep.push_back(ad.Loaded().Add([this] { events.push_back("Loaded"); }));
    keep.push_back(ad.FailedToLoad().Add([this] { events.push_back("FailedToLoad"); }));
    // The loading state is read as the event fires, so the recorded text shows whether the flag
    // was already set at that moment.
    keep.push_back(ad.LoadedStatusChanged().Add([this, &ad] {
      events.push_back(ad.IsLoading() ? "LoadedStatusChanged(loading)" : "LoadedStatusChanged");
    }));
    keep.push_back(ad.Shown().Add([this](AdDTOPtr d) {
      events.push_back("Shown");
      shownData = d;
    }));
    keep.push_back(ad.FailedToShow().Add([this] { events.push_back("FailedToShow"); }));
    keep.push_back(ad.Closed().Add(
        [this](bool w) { events.push_back(w ? "Closed(true)" : "Closed(false)"); }));
    keep.push_back(ad.AdDataObtained().Add([this](AdDTOPtr d) {
      events.push_back("AdDataObtained");
      filled = d;
    }));
    keep.push_back(ad.RevenueDataObtained().Add([this](AdDTOPtr, AdRevenueDTOPtr r) {
      events.push_back("RevenueDataObtained");
      revenue = r;
    }));
    keep.push_back(ad.ErrorDataObtained().Add([this](AdDTOPtr, AdErrorDTOPtr e) {
      events.push_back("ErrorDataObtained");
      error = e;
    }));
  }
  ~Recorder() {
    for (auto& c : keep) c.Disconnect();
  }
  size_t Count(const std::string& e) const { return std::count(events.begin(), events.end(), e); }
  std::vector<std::string> events;
  AdDTOPtr shownData, filled;
  AdRevenueDTOPtr revenue;
  AdErrorDTOPtr error;
  std::vector<CorvellaGames::Kitsmith::Utilities::Connection> keep;
};

class UnitFlow : public ApplovinFlow {
 protected:
  void SetUp() override {
    ApplovinFlow::SetUp();
    sim_.networksByAdUnit["rv-a"] = {{"NetA", 1.0, 1.0, 4.0, 4.0}};
    sim_.networksByAdUnit["rv-b"] = {{"NetB", 1.0, 2.0, 9.0, 9.0}};
    sim_.networksByAdUnit["rv-empty"] = {{"NoFillNet", 0.0, 0.5, 1.0, 1.0}};
    sim_.networksByAdUnit["inter-x"] = {{"NetI", 1.0, 1.0, 3.0, 3.0}};
    StartedService();
    // Starting the service may reach the SDK too; clearing here lets the tests compare exact call
    // counts.
    MaxSimulator::ClearCalls();
  }
};

TEST_F(UnitFlow, LoadFillsTheRecordsFromTheSdkOnTheMainThreadForItsOwnIdOnly) {
  UnitRewardedVideoAd a(" rv-a ");
  UnitRewardedVideoAd b("rv-b");
  EXPECT_EQ(a.AdUnitId(), "rv-a");
  a.Initialize();
  b.Initialize();
  Recorder ra(a), rb(b);
  a.Load();
  // The record exists as soon as Load returns, before any network has answered.
  ASSERT_TRUE(a.Data());
  EXPECT_EQ(a.Data()->Format, "REWARDED");
  EXPECT_EQ(a.Data()->MediationSource, "AppLovin");
  EXPECT_EQ(ra.events, std::vector<std::string>{"LoadedStatusChanged"})
      << "the load start's event comes before IsLoading is set";
  EXPECT_TRUE(a.IsLoading());
  const std::string uid = a.Data()->UID;

  // NetA answers after 1.0 s: this stops at 0.9 s, and the Settle below carries the time to 1.2 s.
  Run(0.9);
  MaxSimulator::WaitIdle();
  EXPECT_EQ(ra.Count("Loaded"), 0u) << "nothing before the network's delay";
  Settle(0.3);
  EXPECT_EQ(ra.events, (std::vector<std::string>{"LoadedStatusChanged", "Loaded",
                                                 "LoadedStatusChanged", "AdDataObtained"}));
  // Unit b has not asked for a load, and unit a's answer must not reach it.
  EXPECT_TRUE(rb.events.empty()) << "another unit's callbacks are dropped";
  EXPECT_TRUE(a.IsLoaded());
  EXPECT_FALSE(a.IsLoading());
  // The network's 4.0 is dollars per thousand shows, so one show earns 4.0 / 1000 = 0.004. The
  // record's eCPM below is in cents, hence 400, and the 1 s delay appears as 1000 ms.
  EXPECT_DOUBLE_EQ(a.Revenue(), 0.004);
  ASSERT_EQ(ra.filled, a.Data());
  // The answer fills in the record made at the start of the load, so the id ties both ends
  // together.
  EXPECT_EQ(a.Data()->UID, uid);
  EXPECT_EQ(a.Data()->Source, "NetA");
  EXPECT_EQ(a.Data()->Country, "US");
  EXPECT_EQ(a.Data()->WaterfallLatency, 1000);
  EXPECT_DOUBLE_EQ(a.Data()->Ecpm(), 400.0);

  a.Load();  // loaded: nothing
  EXPECT_EQ(MaxSimulator::Count("LoadRewardedAd"), 1u);
  EXPECT_EQ(a.Data()->UID, uid);
}

TEST_F(UnitFlow, FailedLoadGivesAnErrorRecordAndTheNextLoadStartsOverWithNewRecords) {
  UnitRewardedVideoAd unit("rv-empty");
  unit.Initialize();
  Recorder r(unit);
  unit.Load();
  // Copied out because the next Load replaces the record.
  const std::string firstUid = unit.Data()->UID;
  Settle(1.0);
  EXPECT_EQ(r.Count("FailedToLoad"), 1u);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->OpType, AdOpError::Load);
  EXPECT_EQ(r.error->Reason, "204");
  // No network filled, so there is no source to name.
  EXPECT_TRUE(unit.Data()->Source.empty());
  EXPECT_FALSE(unit.IsLoading());

  // The layer above retries; the network fills this time.
  auto sim = MaxSimulator::Settings();
  sim.networksByAdUnit["rv-empty"] = {{"LateNet", 1.0, 0.5, 2.0, 2.0}};
  MaxSimulator::SetSettings(sim);
  unit.Load();
  EXPECT_NE(unit.Data()->UID, firstUid);
  Settle(1.0);
  EXPECT_TRUE(unit.IsLoaded());
  // One call for each Load made here: the unit did not retry by itself after the failure.
  EXPECT_EQ(MaxSimulator::Count("LoadRewardedAd"), 2u);
}

TEST_F(UnitFlow, LoadsAskedWhileBlockedRunOnceAtUnblock) {
  UnitInterstitialAd unit("inter-x");
  unit.Initialize();
  unit.BlockLoad();
  unit.Load();
  unit.Load();
  EXPECT_EQ(MaxSimulator::Count("LoadInterstitial"), 0u);
  unit.UnblockLoad();
  // The held request was used up by the first unblock, so a second one sends nothing.
  unit.UnblockLoad();
  EXPECT_EQ(MaxSimulator::Count("LoadInterstitial"), 1u);
}

// A rewarded video from the show to the close, with both orders of reward and hide.
TEST_F(UnitFlow, RewardedCloseCarriesWhetherTheRewardCameFirst) {
  struct Case {
    bool watchToEnd;
    bool rewardBeforeHide;
    bool closedWith;
  };
  for (const Case c :
       {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(::testing::Message()
                 << "watch " << c.watchToEnd << " reward first " << c.rewardBeforeHide);
    // Starts from the current settings so that the fixture's networks stay in place.
    auto sim = MaxSimulator::Settings();
    sim.watchToEnd = c.watchToEnd;
    sim.rewardBeforeHide = c.rewardBeforeHide;
    sim.adDurationSeconds = 1.0;
    MaxSimulator::SetSettings(sim);
    UnitRewardedVideoAd unit("rv-a");
    unit.Initialize();
    Recorder r(unit);
    unit.Load();
    Settle(1.5);
    ASSERT_TRUE(unit.IsLoaded());
    // Drops the load's events so that the comparison below covers the show alone.
    r.events.clear();
    unit.Show("claim_meter");
    Settle(0.5);
    EXPECT_TRUE(unit.IsShowing());
    EXPECT_EQ(r.shownData, unit.Data());
    Settle(1.0);
    EXPECT_FALSE(unit.IsShowing());
    // Revenue is reported between the show and the close. A reward that comes after the hide is
    // too late to change the close, which has already gone out with false.
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"Shown", "RevenueDataObtained",
                                        c.closedWith ? "Closed(true)" : "Closed(false)"}));
    ASSERT_TRUE(r.revenue);
    EXPECT_DOUBLE_EQ(r.revenue->Revenue(), 0.004);
    const auto shows = MaxSimulator::CallsNamed("ShowRewardedAd");
    ASSERT_FALSE(shows.empty());
    EXPECT_EQ(shows.back().args[1], "claim_meter");
    // Finding the text at position 0 is a starts-with test, so app_version has to be the first key
    // of the custom data.
    EXPECT_EQ(shows.back().args[2].rfind("{\"app_version\":\"", 0), 0u);
    EXPECT_NE(shows.back().args[2].find("\",\"device_model\":\""), std::string::npos);
    EXPECT_NE(shows.back().args[2].find("\",\"os_version\":\""), std::string::npos);
  }
}

TEST_F(UnitFlow, InterstitialClosesWithTrueAndDisplayFailureNeverCloses) {
  UnitInterstitialAd unit("inter-x");
  unit.Initialize();
  Recorder r(unit);
  unit.Load();
  Settle(3.0);
  ASSERT_TRUE(unit.IsLoaded());
  unit.Show(std::nullopt);
  Settle(0.5);
  EXPECT_EQ(r.Count("Closed(true)"), 1u);

  auto sim = MaxSimulator::Settings();
  sim.displayFails = true;
  MaxSimulator::SetSettings(sim);
  // The first ad was used up by its show, so the display failure needs a new one.
  unit.Load();
  Settle(3.0);
  r.events.clear();
  unit.Show(std::nullopt);
  Settle(0.5);
  // Comparing the whole list also proves that neither Shown nor Closed was raised.
  EXPECT_EQ(r.events, (std::vector<std::string>{"FailedToShow", "ErrorDataObtained"}));
  EXPECT_EQ(r.error->OpType, AdOpError::Display);
}

// A show with no ad ready answers at once with a failed show, so the game's request is not
// left waiting for callbacks the SDK never sends.
TEST_F(UnitFlow, ShowWithNoAdReadyRaisesTheFailureEvent) {
  for (const char* id : {"rv-a", ""}) {
    SCOPED_TRACE(id);
    UnitRewardedVideoAd unit(id);
    unit.Initialize();
    Recorder r(unit);
    unit.Show(std::nullopt);
    // There is no Settle before this check: both events have to come from within Show.
    EXPECT_EQ(r.events, (std::vector<std::string>{"FailedToShow", "ErrorDataObtained"}));
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->OpType, AdOpError::Display);
    EXPECT_EQ(MaxSimulator::Count("ShowRewardedAd"), 0u);
  }
}

}  // namespace
}  // namespace applovintest
