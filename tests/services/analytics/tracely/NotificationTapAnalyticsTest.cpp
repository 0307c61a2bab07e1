/*
 * Follows a tapped notification from the click handler to both back ends. The payload names a
 * catalogue event, and each service sends it under its own token.
 */
#include <gtest/gtest.h>

#include "AnalyticsLaunch.h"
#include "framework/analytics/NotificationAnalytics.h"
#include "services/analytics/tracely/TracelyNotificationAnalytics.h"
#include "services/presentation/notifications/Bellrin.h"

namespace analyticstest {
namespace {

TEST_F(AnalyticsTest, TappedNotificationReachesFirebaseAndAdjustUnderTheirTokens) {
  ProvideNotificationAnalytics();
  AdjustAnalyticsService::Instance().RegisterToModule();
  FirebaseAnalyticsService::Instance().RegisterToModule();
  StartFirebaseBridge();
  FirebaseAnalyticsService::Instance().Initialize();
  AdjustAnalyticsService::Instance().Initialize();
  Settle();

  // The id travels as the number 3 in the payload; Firebase keeps it a number, while Adjust
  // receives the text "3".
  CorvellaGames::BellrinModule::Bellrin::OnNotificationClicked(
      3, R"({"Name":"notification_opened","Parameters":{"notification_id":3}})");
  Settle();

  auto events = Lines("Firebase", "LogEvent");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "notification_opened_fb");
  EXPECT_EQ(events[0]["parameters"]["notification_id"], 3);
  auto adjust = platform::adjust::Adjust::TrackedEvents();
  ASSERT_EQ(adjust.size(), 1u);
  EXPECT_EQ(adjust[0].token, "ntfop1");
  EXPECT_EQ(adjust[0].callbackParameters,
            (std::vector<std::pair<std::string, std::string>>{{"notification_id", "3"}}));
  // The provider is shared beyond this fixture, so it is taken out again for the tests that
  // follow.
  Kit::Analytics::NotificationAnalytics::Provide(nullptr);
}

}  // namespace
}  // namespace analyticstest
