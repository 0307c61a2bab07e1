/*
 * Tests Bellrin from building a notification to reporting the tap on it, with the Android package,
 * the clock and analytics replaced by the fixture. SetUp has already launched once with permission
 * allowed, so a test that needs another permission or a second launch calls Quit and then Launch.
 * StartBellrin must follow each launch, because notifications built before Bellrin is ready are
 * dropped. Unless a test changes it, the time is 12:00 on 2026-12-21.
 */
#include <gtest/gtest.h>

#include "NotificationLaunch.h"
#include "engine/Log.h"

namespace notificationtest {
namespace {

TEST_F(NotificationTest, DeliveryWindowHoldsForEveryTimeAndThePastIsRefused) {
  struct Case {
    const char* what;
    LocalDateTime target;
    bool invalid;
  };
  // The window includes both of its tested ends: 07:00 and 22:00 pass, 22:01 does not. A past date
  // is refused even at an hour inside the window.
  const Case cases[] = {
      {"tomorrow 03:00", At(2026, 12, 22, 3), true},
      {"tomorrow 07:00", At(2026, 12, 22, 7), false},
      {"tomorrow 10:00", At(2026, 12, 22, 10), false},
      {"tomorrow 22:00", At(2026, 12, 22, 22), false},
      {"tomorrow 22:01", At(2026, 12, 22, 22, 1), true},
      {"yesterday 10:00", At(2026, 12, 20, 10), true},
      {"yesterday 03:00", At(2026, 12, 20, 3), true},
      {"in an hour", At(2026, 12, 21, 13), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Bellrin::IsNotificationTimeInvalid(c.target), c.invalid) << c.what;
}

TEST_F(NotificationTest, SchedulesOnlyOnceReadyAndKeepsTheStoredList) {
  // This one is dropped, not queued: id 9 is also missing from the list after Bellrin has started.
  Bellrin::GetBuilder().WithId(9).WithDeliveryDelay(hours(2)).Build();
  EXPECT_TRUE(AndroidNotificationCenter::Scheduled().empty()) << "ignored before Ready";
  StartBellrin();
  ASSERT_TRUE(Bellrin::Instance().Ready());
  ASSERT_EQ(AndroidNotificationCenter::Channels().size(), 1u);
  EXPECT_EQ(AndroidNotificationCenter::Channels()[0].id,
            engine::Application::Identifier() + "_notifications");

  // Two hours after the fixed 12:00 gives the 14:00 expected below.
  Bellrin::GetBuilder().WithId(1).WithTitle("T").WithBody("B").WithDeliveryDelay(hours(2)).Build();
  // A second build with the same id adds a record and does not replace the first, hence the size
  // of 2.
  Bellrin::GetBuilder().WithId(1).WithDeliveryDate(At(2026, 12, 22, 10)).Build();
  engine::LogCapture log;
  Bellrin::GetBuilder().WithId(2).WithDeliveryDate(At(2026, 12, 20, 10)).Build();
  Bellrin::GetBuilder().WithId(3).Build();  // no date: the smallest date-time
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Notification 2 won't be scheduled"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Notification 3 won't be scheduled"));
  ASSERT_EQ(Bellrin::ScheduledNotifications().size(), 2u);
  EXPECT_EQ(Bellrin::ScheduledNotifications()[0].DeliveryDate, At(2026, 12, 21, 14));
  EXPECT_TRUE(Bellrin::ValidateNotification(1));

  Bellrin::CancelNotification(1);
  EXPECT_TRUE(Bellrin::ScheduledNotifications().empty()) << "both records of id 1 go";
  EXPECT_FALSE(Bellrin::ValidateNotification(1));
}

TEST_F(NotificationTest, StoredListSurvivesALaunch) {
  StartBellrin();
  Bellrin::GetBuilder().WithId(4).WithDeliveryDate(At(2026, 12, 23, 9)).Build();
  // Quit saves the preferences and destroys the engine. Launch starts a new one on the same save
  // folder, so the list can only come from storage.
  Quit();
  Launch();
  StartBellrin();
  ASSERT_EQ(Bellrin::ScheduledNotifications().size(), 1u);
  EXPECT_EQ(Bellrin::ScheduledNotifications()[0],
            (ScheduledNotification{4, false, At(2026, 12, 23, 9)}));
  EXPECT_EQ(ScheduledIds(), std::vector<int>{4}) << "the package kept it too";
}

TEST_F(NotificationTest, TapIsReportedOnceWithItsAnalyticsEvent) {
  StartBellrin();
  Bellrin::GetBuilder()
      .WithId(3)
      .WithDeliveryDate(At(2026, 12, 21, 18))
      .WithExtraData(Set::ExtraData(3))
      .Build();
  // Delivered during the first launch but opened in the second, before Bellrin starts, as when a
  // tap starts the game.
  AndroidNotificationCenter::Deliver(At(2026, 12, 21, 18));
  Quit();
  Launch();
  AndroidNotificationCenter::Open(3);  // the player starts the game from the notification
  std::vector<int> clicks;
  // Subscribed before StartBellrin, so that a tap reported while it starts is not missed.
  auto connection = Bellrin::NotificationClicked().Add(
      CorvellaGames::Kitsmith::Utilities::Callback<int, std::string>(
          [&](int id, std::string) { clicks.push_back(id); }));
  StartBellrin();
  ASSERT_TRUE(Bellrin::Instance().Ready());
  SetPaused(true);
  SetPaused(false);
  SetPaused(true);
  EXPECT_EQ(clicks, std::vector<int>{3}) << "pause changes do not repeat the same tap";
  // FakeAnalytics catalogues "notification_opened", so the one tap is sent to both back ends,
  // Adjust first.
  ASSERT_EQ(analytics_.sent.size(), 2u);
  EXPECT_EQ(analytics_.sent[0].backEnd, "Adjust");
  EXPECT_EQ(analytics_.sent[1].backEnd, "Firebase");
  EXPECT_EQ(analytics_.sent[1].name, "notification_opened");
  const auto* id = analytics_.sent[1].parameters.Find("notification_id");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(std::get<int32_t>(*id), 3);
  EXPECT_TRUE(AndroidNotificationCenter::Displayed().empty()) << "the tapped one left the shade";

  AndroidNotificationCenter::Open(3);  // the player taps it again later
  // The state was left paused above, so this is a real change, and the resume picks up the new
  // tap. The same id counts again because it was opened again.
  SetPaused(false);
  EXPECT_EQ(clicks, (std::vector<int>{3, 3}));
  // The callback refers to the local clicks, so it must not stay connected after the test.
  connection.Disconnect();
}

TEST_F(NotificationTest, UncataloguedEventGoesToFirebaseOnlyAndEmptyDataSendsNothing) {
  StartBellrin();
  engine::LogCapture log;
  // FakeAnalytics knows only "notification_opened", so this name logs an error and skips Adjust.
  Bellrin::OnNotificationClicked(7, R"({"Name":"other_event","Parameters":{}})");
  EXPECT_TRUE(
      log.Contains(engine::LogChannel::Error, "other_event doesn't exist in TracelyEvents."));
  ASSERT_EQ(analytics_.sent.size(), 1u);
  EXPECT_EQ(analytics_.sent[0].backEnd, "Firebase");
  Bellrin::OnNotificationClicked(8, "");
  // Data that does not parse is treated like empty data: the count stays at 1.
  Bellrin::OnNotificationClicked(9, "not json");
  EXPECT_EQ(analytics_.sent.size(), 1u);
}

TEST_F(NotificationTest, PendingPermissionIsWaitedForInsteadOfHangingForGood) {
  Quit();
  Launch(PermissionStatus::RequestPending);
  StartBellrin();
  // StartBellrin stops after a fixed number of frames, so an endless wait would show up here as
  // Initializing and not hang the test.
  EXPECT_EQ(Bellrin::Instance().State().Value(), InitializationResult::Initialized);
}

// A refusal made before the launch fails the start, unlike a refusal given to the prompt during
// it, which still ends in Initialized.
TEST_F(NotificationTest, PermissionRefusedEarlierFailsWithDisabled) {
  Quit();
  Launch(PermissionStatus::Denied);
  StartBellrin();
  EXPECT_EQ(Bellrin::Instance().State().Value(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(Bellrin::Instance().FailureReason(), CorvellaGames::Kitsmith::FailureReason::Disabled);
}

TEST_F(NotificationTest, FirstPromptIsAnsweredAndTheModuleStartsWhateverTheAnswer) {
  Quit();
  Launch(PermissionStatus::NotRequested);
  // Must come after Launch, which sets the answer to the prompt to Allowed.
  AndroidNotificationCenter::SetSettings(
      {PermissionStatus::NotRequested, PermissionStatus::Denied, 0});
  StartBellrin();
  EXPECT_EQ(Bellrin::Instance().State().Value(), InitializationResult::Initialized);
  EXPECT_EQ(AndroidNotificationCenter::UserPermissionToPost(), PermissionStatus::Denied);
}

}  // namespace
}  // namespace notificationtest
