#include <gtest/gtest.h>

#include "AnalyticsLaunch.h"
#include "engine/Log.h"
#include "engine/storage/Preferences.h"

namespace analyticstest {
namespace {

using platform::adjust::Adjust;

class AdjustTest : public AnalyticsTest {
 protected:
  AdjustAnalyticsService& Service() { return AdjustAnalyticsService::Instance(); }
  // Initialization finishes asynchronously, so Settle is needed before results are checked. Tests
  // that need other settings change them before calling this.
  void Start() {
    Service().Initialize();
    Settle();
  }
};

TEST_F(AdjustTest, HeldSendsGoOutInCallOrderRightAfterTheStart) {
  // Capturing begins before the first send, because the warning is logged while the call is being
  // held.
  engine::LogCapture log;
  Service().SendCustom("LevelComplete", AnalyticsParameters{{"level", 3}, {"name", "Soul"}});
  Service().SendECPMEvent("ecpmGreaterThan100", 1.5, "USD");
  Service().SendAdRevenue(0.02, "AppLovin", "unit", "place", "AppLovin", "USD");
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning,
                           "SendCustom will be invoked after successful initialization"));
  EXPECT_TRUE(Lines("Adjust", "TrackEvent").empty());
  Start();
  std::vector<std::string> tracked;
  // Keeps the names that begin with "Track" but leaves out the two consent calls, which the start
  // sends by itself. What remains are the three held sends in call order.
  for (const auto& call : Adjust::Calls())
    if (call.rfind("Track", 0) == 0 && call != "TrackThirdPartySharing" &&
        call != "TrackMeasurementConsent")
      tracked.push_back(call);
  EXPECT_EQ(tracked, (std::vector<std::string>{"TrackEvent", "TrackEvent", "TrackAdRevenue"}));
  auto events = Adjust::TrackedEvents();
  ASSERT_EQ(events.size(), 2u);
  // A catalogued name is replaced by its token: "LevelComplete" goes out as "lvlcm1".
  EXPECT_EQ(events[0].token, "lvlcm1");
  // Parameters keep their order and become text, so the number 3 arrives as "3".
  EXPECT_EQ(events[0].callbackParameters,
            (std::vector<std::pair<std::string, std::string>>{{"level", "3"}, {"name", "Soul"}}));
  EXPECT_EQ(events[1].token, "ecpmGreaterThan100") << "uncatalogued names go out unchanged";
  ASSERT_TRUE(events[1].revenue);
  EXPECT_EQ(events[1].revenue->first, 1.5);
  ASSERT_EQ(Adjust::TrackedAdRevenues().size(), 1u);
  EXPECT_EQ(Adjust::TrackedAdRevenues()[0].source, "applovin_max_sdk");
}

TEST_F(AdjustTest, EmptyAppTokenFailsAndHeldSendsNeverGoOut) {
  assets_["Config/AdjustAnalyticsServiceConfig"] = R"({"androidAppToken": ""})";
  // Reset after the config was swapped, so the start below works with the empty token.
  AdjustAnalyticsService::ResetForTests();
  Service().SendCustom("LevelComplete");
  Start();
  EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(Service().FailureReason(), Kit::FailureReason::InvalidConfig);
  // Not even InitSdk is called: the config is rejected before the SDK is touched, and the held
  // event goes nowhere.
  EXPECT_TRUE(Adjust::Calls().empty());
}

TEST_F(AdjustTest, AdRevenueSourcesAndInvalidValues) {
  Start();
  struct Case {
    double revenue;
    const char* source;
    const char* expected;  // the tracked source, or the error line
  };
  // Known source names map to fixed identifiers. The last row has a zero revenue as well as the
  // refused source "MAX", and expects the message about the revenue.
  const Case cases[] = {
      {0.1, "AppLovin", "applovin_max_sdk"}, {0.1, "Admost", "admost_sdk"},
      {0.1, "AdMob", "admob_sdk"},           {0.1, "ironSource", "ironsource_sdk"},
      {0.1, "MAX", "source is invalid!"},    {0.0, "MAX", "Revenue value is invalid."}};
  for (const Case& c : cases) {
    // Tracked revenues add up over the rows, so each row compares with the size just before its
    // own send.
    const size_t before = Adjust::TrackedAdRevenues().size();
    // A new capture for each row keeps an error line from an earlier row from satisfying this one.
    engine::LogCapture log;
    Service().SendAdRevenue(c.revenue, "net", "unit", "place", c.source, "USD");
    const auto after = Adjust::TrackedAdRevenues();
    // A space tells the two kinds of expectation apart: "admob_sdk" has none and is a source,
    // while "source is invalid!" has some and is an error line.
    if (std::string(c.expected).find(' ') == std::string::npos) {
      ASSERT_EQ(after.size(), before + 1) << c.source;
      EXPECT_EQ(after.back().source, c.expected);
    } else {
      EXPECT_EQ(after.size(), before) << c.source;
      EXPECT_TRUE(log.Contains(engine::LogChannel::Error, c.expected)) << c.source;
    }
  }
}

TEST_F(AdjustTest, ConsentGoesOutAfterTheStartAndAgainOnEveryChange) {
  consent_.templates = {{"Qn0FfuD2", UserResponse::No},
                        {"zih2LTZ_z", UserResponse::Yes},
                        {"CoQ5WMGAO", UserResponse::No}};
  consent_.purposes = {{{3, 4}, UserResponse::Yes}};
  consent_.area = Area::EuropeEconomicArea;
  Start();
  auto calls = Adjust::Calls();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "InitSdk");
  // The measurement consent comes directly after InitSdk, so no event can go out ahead of it.
  EXPECT_EQ(calls[1], "TrackMeasurementConsent");
  EXPECT_EQ(Adjust::MeasurementConsents(), std::vector<bool>{false});
  auto sharing = Adjust::TrackedSharing();
  ASSERT_EQ(sharing.size(), 3u) << "Google, then the two partners with an answer";
  using Granular = std::vector<std::tuple<std::string, std::string, std::string>>;
  // The European area gives "eea" the value "1", and the agreed purposes 3 and 4 add
  // "ad_personalization" with "1".
  EXPECT_EQ(sharing[0].granularOptions,
            (Granular{{"google_dma", "eea", "1"}, {"google_dma", "ad_personalization", "1"}}));
  using Partner = std::vector<std::tuple<std::string, std::string, bool>>;
  EXPECT_EQ(sharing[1].partnerSharingSettings, (Partner{{"facebook", "install", true},
                                                        {"facebook", "events", true},
                                                        {"facebook", "sessions", true}}));
  EXPECT_EQ(sharing[2].partnerSharingSettings, (Partner{{"snapchat", "install", false},
                                                        {"snapchat", "events", false},
                                                        {"snapchat", "sessions", false}}));

  // With the area safe and the answers cleared, an update has only the Google entry to send: "eea"
  // is "0", and no personalization or partner entries follow.
  consent_.area = Area::Safe;
  consent_.templates.clear();
  consent_.purposes.clear();
  // The result is read without settling, so the service must react while the event is being
  // raised.
  consent_.updated.Raise();
  sharing = Adjust::TrackedSharing();
  // Three entries from the start plus one from this change.
  ASSERT_EQ(sharing.size(), 4u);
  EXPECT_EQ(sharing[3].granularOptions, (Granular{{"google_dma", "eea", "0"}}));
}

TEST_F(AdjustTest, AttributionIsStoredAndMirroredToFirebaseOnTheNextLaunch) {
  Start();
  EXPECT_EQ(engine::Preferences::GetString("__trackerName__"), "Organic");
  EXPECT_EQ(engine::Preferences::GetString("__trackerToken__"), "abc123");
  // Written out before quitting, since the next launch has to find the values in storage.
  ASSERT_TRUE(engine::Preferences::Save());

  Quit();
  Launch();
  auto settings = Adjust::Settings();
  // With no attribution from the SDK, the names that reach Firebase can only be the stored ones.
  settings.attribution.reset();  // no new attribution in this launch
  Adjust::SetSettings(settings);
  // Firebase is registered and initialized before Adjust starts, so it is there to receive the
  // mirrored properties.
  FirebaseAnalyticsService::Instance().RegisterToModule();
  StartFirebaseBridge();
  FirebaseAnalyticsService::Instance().Initialize();
  Start();
  Settle();
  auto properties = platform::firebase::FirebaseAnalytics::UserProperties();
  EXPECT_EQ(properties["trackerName"], "Organic");
  EXPECT_EQ(properties["trackerToken"], "abc123");
}

TEST_F(AdjustTest, GetAttributionWaitsUntilOneArrives) {
  auto settings = Adjust::Settings();
  settings.attribution.reset();
  Adjust::SetSettings(settings);
  Start();
  std::shared_ptr<const IAttributionInfo> got;
  Service().GetAttribution([&](std::shared_ptr<const IAttributionInfo> a) { got = a; });
  engine_->RunSeconds(0.5);
  // Half a second without an attribution leaves the request open; it is not answered with an empty
  // one.
  EXPECT_FALSE(got);
  platform::adjust::AdjustAttribution attribution;
  attribution.trackerName = "Campaign";
  // Calls the callback that the service gave to the SDK at the start, just as a late attribution
  // would arrive.
  Adjust::StartConfig()->attributionChanged(attribution);
  // The waiting request is answered within the following frames, so the engine runs before the
  // result is checked.
  engine_->RunSeconds(0.3);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->trackerName(), "Campaign");
}

}  // namespace
}  // namespace analyticstest
