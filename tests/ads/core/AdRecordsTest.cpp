/*
 * Pins down the plain ad records: unit conversion, the empty state of new records, durations and
 * event names. Revenue is dollars for one show, while eCPM is kept in cents per thousand shows, so
 * the two differ by a factor of 100,000. The tests need no service or simulator.
 */
#include <gtest/gtest.h>

#include <set>

#include "ads/core/AdAction.h"
#include "ads/core/AdDTO.h"
#include "ads/core/AdErrorDTO.h"
#include "ads/core/AdFormat.h"
#include "ads/core/AdRevenueDTO.h"
#include "ads/core/IAdCapHandler.h"
#include "ads/core/IMediationService.h"

namespace CorvellaGames::AdlumenModule {
namespace {

TEST(AdRevenueDTO, RevenueAndEcpmStayInStepWhicheverIsSet) {
  AdRevenueDTO byRevenue;
  // 0.0015 dollars a show is 1.5 dollars, or 150 cents, per thousand shows.
  byRevenue.SetRevenue(0.0015);
  EXPECT_DOUBLE_EQ(byRevenue.Ecpm(), 150.0);
  EXPECT_DOUBLE_EQ(byRevenue.EcpmInDollar(), 1.5);

  AdRevenueDTO byEcpm;
  byEcpm.SetEcpm(150.0);
  EXPECT_DOUBLE_EQ(byEcpm.Revenue(), 0.0015);
  EXPECT_DOUBLE_EQ(byEcpm.EcpmInDollar(), 1.5);

  AdRevenueDTO fresh;
  EXPECT_EQ(fresh.Revenue(), 0.0);
  EXPECT_EQ(fresh.Ecpm(), 0.0);
}

TEST(AdDTO, SetEcpmFromRevenueUsesTheRevenueRecordsScale) {
  AdDTO ad;
  // Despite its name, this setter takes the revenue of one show and scales it to 150 cents;
  // SetEcpmCents stores its value unscaled.
  ad.SetEcpm(0.0015);
  EXPECT_DOUBLE_EQ(ad.Ecpm(), 150.0);
  ad.SetEcpmCents(42.0);
  EXPECT_DOUBLE_EQ(ad.Ecpm(), 42.0);
}

TEST(AdDTO, FreshRecordIsEmptyWithItsOwnGuid) {
  AdDTO a;
  EXPECT_TRUE(a.Id.empty());
  EXPECT_TRUE(a.Format.empty());
  EXPECT_TRUE(a.Tag.empty());
  EXPECT_TRUE(a.MediationSource.empty());
  EXPECT_TRUE(a.Source.empty());
  EXPECT_TRUE(a.CreativeId.empty());
  EXPECT_TRUE(a.Country.empty());
  EXPECT_TRUE(a.NetworkPlacement.empty());
  EXPECT_TRUE(a.RawData.empty());
  EXPECT_EQ(a.WaterfallLatency, 0);
  EXPECT_EQ(a.Ecpm(), 0.0);
  // A small tolerance, since the start and end times need not be taken at the same instant.
  EXPECT_NEAR(a.LoadingDuration(), 0.0, 0.01);
  EXPECT_NEAR(a.DisplayDuration(), 0.0, 0.01);
  // 32 hex digits and 4 dashes make 36 characters; the digits must be lower case.
  ASSERT_EQ(a.UID.size(), 36u);
  for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(a.UID[i], '-');
  for (char c : a.UID) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));

  std::set<std::string> uids;
  // A thousand new records must give a thousand ids, since the set would drop a repeat.
  for (int i = 0; i < 1000; ++i) uids.insert(AdDTO().UID);
  EXPECT_EQ(uids.size(), 1000u);
}

TEST(AdDTO, DurationsAreFractionalSeconds) {
  AdDTO a;
  // The end is set from the record's own start, so the result does not depend on the clock.
  a.EndLoadingTime = a.StartLoadingTime + std::chrono::milliseconds(1500);
  a.EndDisplayingTime = a.StartDisplayingTime + std::chrono::milliseconds(250);
  EXPECT_DOUBLE_EQ(a.LoadingDuration(), 1.5);
  EXPECT_DOUBLE_EQ(a.DisplayDuration(), 0.25);
}

TEST(AdErrorDTO, FreshRecordHasNoReasonAndUnspecifiedOperation) {
  AdErrorDTO e;
  EXPECT_FALSE(e.Reason.has_value());
  EXPECT_EQ(e.OpType, AdOpError::Unspecified);
}

TEST(AdAction, AnalyticsNamesAreWhollyLowerCase) {
  const std::pair<AdAction, const char*> cases[] = {
      {AdAction::Unknown, "ad_unknown"},     {AdAction::Loaded, "ad_loaded"},
      {AdAction::Shown, "ad_shown"},         {AdAction::Watched, "ad_watched"},
      {AdAction::Aborted, "ad_aborted"},     {AdAction::Clicked, "ad_clicked"},
      {AdAction::Requested, "ad_requested"},
  };
  for (const auto& [action, name] : cases) EXPECT_EQ(AnalyticsEventName(action), name);
  // This name keeps its capitals, unlike the analytics names above.
  EXPECT_STREQ(ToString(AdOpError::RevenueDuplicate), "RevenueDuplicate");
}

}  // namespace
}  // namespace CorvellaGames::AdlumenModule
