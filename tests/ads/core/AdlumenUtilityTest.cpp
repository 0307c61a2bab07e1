/*
 * Feeds ad and revenue records into the revenue pipeline and compares the lines that the recording
 * analytics received, in order. One report adds its dollars to the stored cumulative total and may
 * send revenue, eCPM, cumulative and impression-count events, each group ruled by its own switches
 * or threshold list in Config(). The module is never started here: totals and counts are set by
 * hand, so a test chooses on which side of a threshold a report begins. A report that repeats an
 * earlier one is sent as a duplicate and leaves the total alone.
 */
#include <gtest/gtest.h>

#include "support/AdsLaunch.h"

namespace adstest {
namespace {

class RevenuePipeline : public AdsLaunch {
 protected:
  // Two calls with the default arguments give equal records in separate objects, which the
  // pipeline takes for a repeat if the revenue is equal too. Tests that want separate impressions
  // vary the id, the source or the revenue.
  static AdDTOPtr Ad(const std::string& id = "unit-1", const std::string& source = "NetA") {
    auto ad = std::make_shared<AdDTO>();
    ad->Id = id;
    ad->Format = "REWARDED";
    ad->Source = source;
    ad->MediationSource = "AppLovin";
    return ad;
  }
  static AdRevenueDTOPtr Revenue(double dollars) {
    auto revenue = std::make_shared<AdRevenueDTO>();
    revenue->SetRevenue(dollars);
    return revenue;
  }
  void Report(const AdDTOPtr& ad, const AdRevenueDTOPtr& revenue) {
    const AdlumenConfig& c = Config();
    AdlumenUtility::ProcessAndSendRevenueData(ad, revenue, &c.RewardedVideoEcpmEventThresholds,
                                              &c.RewardedVideoCumulativeRevenueEventThresholds,
                                              &c.CustomRewardedVideoRevenueEventsToFirebase);
  }
};

TEST_F(RevenuePipeline, OneRewardedReportSendsItsEventsInOrder) {
  Adlumen::SetCumulativeRevenue(0.49);
  Adlumen::SetRewardedImpressionCount(30);
  // The total goes from 49 to 51 cents and passes the threshold of 50. The report's own eCPM is
  // 0.02 x 1000 = 20, below the smallest threshold of 100, so no ecpmGreaterThan event is
  // expected. The cumulative event carries the new total, 0.51, and not the 0.02 of this report.
  Report(Ad(), Revenue(0.02));
  EXPECT_EQ(analytics_.Lines(),
            (std::vector<std::string>{
                "adjust-revenue 0.02", "impression 0.02", "firebase cumulativeRevenueGreaterThan50",
                "adjust-ecpm cumulativeRevenueGreaterThan50 0.51",
                "adjust cumulativeRevenueCountGreaterThan50", "firebase ad_revenue_total",
                "firebase adimpsx30", "adjust adimpsx30"}));
  EXPECT_DOUBLE_EQ(Adlumen::CumulativeRevenue(), 0.51);
}

struct EcpmCase {
  const char* name;
  double revenue;  // dollars; eCPM in dollars is revenue x 1000
  bool cumulative;
  std::vector<int32_t> thresholds;
  std::vector<std::string> events;  // sent to each back end, in order
};

void PrintTo(const EcpmCase& c, std::ostream* os) {
  *os << c.name;
}

class EcpmThresholds : public RevenuePipeline, public ::testing::WithParamInterface<EcpmCase> {};

TEST_P(EcpmThresholds, SendsTheReachedThresholdsFromTheLargestDown) {
  const EcpmCase& c = GetParam();
  Config().CumulativeEcpmEvents = c.cumulative;
  Config().RewardedVideoEcpmEventThresholds = c.thresholds;
  // The other lists are emptied and the revenue switches turned off, so that the recorded lines
  // hold nothing but eCPM events. The custom list matters as well: ad_revenue_total comes from it
  // and ignores the switches.
  Config().RewardedVideoCumulativeRevenueEventThresholds = {};
  Config().CustomRewardedVideoRevenueEventsToFirebase = {};
  Config().AdImpressionCountEventThresholds = {};
  Config().SendAdRevenueEventsToAdjust = false;
  Config().SendAdRevenueEventsToFirebase = false;
  Report(Ad(), Revenue(c.revenue));
  std::vector<std::string> expected;
  for (const std::string& e : c.events) {
    // For each threshold the Adjust event goes out before the Firebase one, and only the former
    // shows the revenue in its line.
    expected.push_back("adjust-ecpm " + e + " " + AdlumenUtility::Invariant(c.revenue));
    expected.push_back("firebase " + e);
  }
  EXPECT_EQ(analytics_.Lines(), expected);
}

// A revenue of 0.6 is an eCPM of 600 and reaches 500 and 100 but not 1000; 0.5 gives exactly 500,
// and equality counts as reached. There is an upper bound too: 1.2 gives 1200 and still sends the
// event for 1000, while 2.5 gives 2500 and sends none, not even the smaller thresholds. The
// unsorted list must give the same events in the same order as the sorted one.
INSTANTIATE_TEST_SUITE_P(
    Cases, EcpmThresholds,
    ::testing::Values(EcpmCase{"SixHundredSendsTwo",
                               0.6,
                               true,
                               {100, 500, 1000},
                               {"ecpmGreaterThan500", "ecpmGreaterThan100"}},
                      EcpmCase{"ExactlyOnAThreshold",
                               0.5,
                               true,
                               {100, 500, 1000},
                               {"ecpmGreaterThan500", "ecpmGreaterThan100"}},
                      EcpmCase{"OnlyTheHighestWhenNotCumulative",
                               1.2,
                               false,
                               {100, 500, 1000},
                               {"ecpmGreaterThan1000"}},
                      EcpmCase{"AnyOrderIsVisitedDescending",
                               0.6,
                               true,
                               {500, 1000, 100},
                               {"ecpmGreaterThan500", "ecpmGreaterThan100"}},
                      EcpmCase{"AtTheMaximumSendsNone", 2.5, true, {100, 500, 1000}, {}},
                      EcpmCase{"BelowEveryThreshold", 0.02, true, {100, 500, 1000}, {}},
                      EcpmCase{"EmptyList", 0.6, true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RevenuePipeline, FirebaseEcpmEventCarriesTheRevenueAndWholeCents) {
  Config().RewardedVideoEcpmEventThresholds = {100};
  Report(Ad(), Revenue(0.1234));
  const auto* sent = analytics_.Find("firebase ecpmGreaterThan100");
  ASSERT_TRUE(sent);
  // 0.1234 dollars x 1000 is 123.4 dollars, or 12340 cents. The eCPM is sent as text, while the
  // value below stays a number in dollars.
  EXPECT_EQ(*sent->parameters.Find("ecpm"),
            CorvellaGames::Kitsmith::Analytics::AnalyticsValue(std::string("12340")));
  EXPECT_EQ(*sent->parameters.Find("value"),
            CorvellaGames::Kitsmith::Analytics::AnalyticsValue(0.1234));
  EXPECT_EQ(*sent->parameters.Find("currency"),
            CorvellaGames::Kitsmith::Analytics::AnalyticsValue(std::string("USD")));
}

TEST_F(RevenuePipeline, CumulativeThresholdsPassOncePerInstallation) {
  Adlumen::SetCumulativeRevenue(0.40);
  Report(Ad(), Revenue(1.70));  // 0.40 -> 2.10
  std::vector<std::string> firebase;
  // Keeps the lines that begin with this prefix, so the Adjust copies and the other events of the
  // report drop out.
  for (const auto& line : analytics_.Lines())
    if (line.rfind("firebase cumulative", 0) == 0) firebase.push_back(line);
  EXPECT_EQ(firebase, (std::vector<std::string>{"firebase cumulativeRevenueGreaterThan50",
                                                "firebase cumulativeRevenueGreaterThan100",
                                                "firebase cumulativeRevenueGreaterThan200"}));
  analytics_.sent.clear();
  // The total goes from 210 to 310 cents. Only 300 lies between them; 50, 100 and 200 were passed
  // by the first report and must stay silent.
  Report(Ad("other"), Revenue(1.0));  // 2.10 -> 3.10
  EXPECT_EQ(analytics_.Count("firebase cumulativeRevenueGreaterThan200"), 0u);
  EXPECT_EQ(analytics_.Count("firebase cumulativeRevenueGreaterThan300"), 1u);
}

TEST_F(RevenuePipeline, TotalLandingOnAThresholdSendsItOnce) {
  Adlumen::SetCumulativeRevenue(0.5);
  // A threshold is passed when the total before is below it and the total after is at or above it.
  // Going from 50 to 100 cents therefore sends the event, and going on from exactly 100 does not
  // send it again. Halves add up exactly in binary, so the sum really lands on the threshold.
  Report(Ad("a"), Revenue(0.5));  // exactly 1.00
  EXPECT_EQ(analytics_.Count("firebase cumulativeRevenueGreaterThan100"), 1u);
  Report(Ad("b"), Revenue(0.001));
  EXPECT_EQ(analytics_.Count("firebase cumulativeRevenueGreaterThan100"), 1u);
}

TEST_F(RevenuePipeline, SwitchesOffLeaveTheTotalGrowing) {
  Config().SendEcpmEventsToAdjust = Config().SendEcpmEventsToFirebase = false;
  Config().SendAdRevenueEventsToAdjust = Config().SendAdRevenueEventsToFirebase = false;
  Config().SendCumulativeRevenueEventsToAdjust = false;
  Config().SendCumulativeRevenueEventsToFirebase = false;
  Report(Ad(), Revenue(0.6));
  // An eCPM of 600 and a total of 60 cents would both send events if their switches were on. What
  // is left comes from the custom list, which has no switch here.
  EXPECT_EQ(analytics_.Lines(), std::vector<std::string>{"firebase ad_revenue_total"});
  EXPECT_DOUBLE_EQ(Adlumen::CumulativeRevenue(), 0.6);
}

TEST_F(RevenuePipeline, RepeatedReportIsReportedAsDuplicateAndNotCountedAgain) {
  auto ad = Ad();
  Report(ad, Revenue(0.01));
  analytics_.sent.clear();
  // A new object with equal contents, so the repeat has to be found by comparing values and not
  // pointers.
  auto again = Ad();
  again->Tag = "other tag";  // tag and mediation source are not compared
  again->MediationSource = "Other";
  Report(again, Revenue(0.01));
  EXPECT_EQ(analytics_.Lines(), std::vector<std::string>{"firebase ad_revenue_duplicate"});
  EXPECT_DOUBLE_EQ(Adlumen::CumulativeRevenue(), 0.01);
  const auto* duplicate = analytics_.Find("firebase ad_revenue_duplicate");
  ASSERT_TRUE(duplicate);
  EXPECT_NE(duplicate->parameters.Find("ad_timestamp"), nullptr);
}

TEST_F(RevenuePipeline, DifferentNetworkOrRevenueIsNoDuplicate) {
  Report(Ad("u", "NetA"), Revenue(0.01));
  // Each report differs from the one before in a single value, first the network and then the
  // revenue, so either is enough to make it a new impression. All three are counted: 0.01 + 0.01 +
  // 0.02.
  Report(Ad("u", "NetB"), Revenue(0.01));
  Report(Ad("u", "NetB"), Revenue(0.02));
  EXPECT_EQ(analytics_.Count("firebase ad_revenue_duplicate"), 0u);
  EXPECT_DOUBLE_EQ(Adlumen::CumulativeRevenue(), 0.04);
}

TEST_F(RevenuePipeline, RecordsRefilledInPlaceAreComparedAsTheyWereReported) {
  // A unit that fills the same record objects for its next impression.
  auto ad = Ad();
  auto revenue = Revenue(0.01);
  Report(ad, revenue);
  revenue->SetRevenue(0.03);
  // Both pointers are the same as in the first report. If the pipeline kept the pointers instead
  // of the values, it would compare this record with itself, find a duplicate and leave the total
  // at 0.01 instead of 0.04.
  Report(ad, revenue);
  EXPECT_EQ(analytics_.Count("firebase ad_revenue_duplicate"), 0u);
  EXPECT_DOUBLE_EQ(Adlumen::CumulativeRevenue(), 0.04);
}

TEST_F(RevenuePipeline, ImpressionCountEventsPassOnceOnTheWayUp) {
  Adlumen::SetInterstitialImpressionCount(10);
  Adlumen::SetRewardedImpressionCount(20);
  // The threshold is compared with the impressions of the kinds taken together: 10 + 20 reaches
  // 30. With 21 rewarded ones the sum is 31, already past it, and nothing more is sent.
  Report(Ad("a"), Revenue(0.001));
  EXPECT_EQ(analytics_.Count("firebase adimpsx30"), 1u);
  EXPECT_EQ(analytics_.Count("adjust adimpsx30"), 1u);
  Adlumen::SetRewardedImpressionCount(21);
  Report(Ad("b"), Revenue(0.001));
  EXPECT_EQ(analytics_.Count("firebase adimpsx30"), 1u);
}

TEST_F(RevenuePipeline, AdEventsNameTheFormatAndTheAction) {
  auto ad = Ad();
  AdlumenUtility::SendAdData(ad);
  auto error = std::make_shared<AdErrorDTO>();
  error->Reason = "204";
  error->OpType = AdOpError::Load;
  AdlumenUtility::SendAdErrorData(ad, error);
  AdlumenUtility::SendAdAction(AdAction::Watched, ad);
  AdlumenUtility::SendAdAction(AdAction::Shown, ad);
  // The event for a loaded ad takes its name from the record's format, in lower case.
  EXPECT_EQ(analytics_.Lines(),
            (std::vector<std::string>{"firebase rewarded_loaded", "firebase ad_error_data",
                                      "firebase ad_watched", "firebase ad_shown"}));
  EXPECT_EQ(*analytics_.sent[1].parameters.Find("ad_error_type"),
            CorvellaGames::Kitsmith::Analytics::AnalyticsValue(std::string("Load")));
  // Entries of sent are in call order: 1 is the error, 2 the watched ad, 3 the shown one. Only the
  // watched action carries a display duration.
  EXPECT_NE(analytics_.sent[2].parameters.Find("ad_display_duration"), nullptr);
  EXPECT_EQ(analytics_.sent[3].parameters.Find("ad_display_duration"), nullptr);
}

}  // namespace
}  // namespace adstest
